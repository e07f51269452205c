#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Vantor {
class GameProgressTracker;
}

// A delivery destination's trigger: the loaded aeroplane flying in delivers once, and the
// destination leaves the level. While the attempt has ended nothing is delivered; an aeroplane
// still inside when a revive reopens the attempt delivers then.
class EnterTarget : public engine::Component {
public:
    engine::Ref<Vantor::GameProgressTracker> gameProgressTracker;
    engine::Ref<engine::GameObject> green_zone;

    bool activated() const { return _activated; }

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    void Deliver(engine::Collider& other);

    bool _activated = false;
};
