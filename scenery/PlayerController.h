#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Rigidbody;
}

// Pushes a rigid body along world z while W is held (keyboard platforms only) and caps its
// speed on every platform.
class PlayerController : public engine::Component {
public:
    float MaxSpeed = 4.0f;
    float DragForce = 25.0f;
    engine::Ref<engine::Rigidbody> Body;

    void Awake() override;
    void Update() override;
};
