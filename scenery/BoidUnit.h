#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Vantor {

class BoidMaster;

// One bird of a flock. Every frame it looks at the birds around it and steers by separation,
// alignment and cohesion, pulled toward its master's heading and position, at a noisy speed.
class BoidUnit : public engine::Component {
public:
    engine::Ref<BoidMaster> master;

    void Update() override;

private:
    engine::Vector3 GetSeparationVector(const engine::Vector3& position, const engine::Vector3& other,
                                        float neighbourhood) const;

    // The master this bird last put itself on the list of, so a new master learns of it.
    engine::Ref<BoidMaster> _enlistedWith;
};

}  // namespace Vantor
