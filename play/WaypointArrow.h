#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Vantor {

// Turns the arrow in the player's view toward the run tracker's current target.
class WaypointArrow : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> waypointArrow;
    float rotateSpeed = 2.0f;

    void Update() override;
};

}  // namespace Vantor
