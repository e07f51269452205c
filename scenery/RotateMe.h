#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Transform;
}

// Turns this object about the vertical axis to face a target, closing a fixed fraction of the
// remaining angle per second so that it eases in as it lines up.
class RotateMe : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    float rotateSpeed = 2.0f;

    void Update() override;
};
