#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

// Turns its object steadily about one of its own axes: windmill sails, weather vanes. On
// game time, so it stands still while the game is paused.
class Spinner : public engine::Component {
public:
    engine::Vector3 axis = engine::Vector3::forward();
    float degreesPerSecond = 40.0f;

    void Update() override;
};
