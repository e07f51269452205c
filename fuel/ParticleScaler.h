#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace Vantor {

// Keeps a particle effect's look when its object is scaled: size and speed follow the scale.
class ParticleScaler : public engine::Component {
public:
    engine::Vector3 initialWorldScale{1.0f, 1.0f, 1.0f};
    float initialStartSize = 1.0f;
    float initialStartSpeed = 1.0f;

    void ApplyScale();
};

}  // namespace Vantor
