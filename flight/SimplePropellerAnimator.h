#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class AeroplaneController;

namespace Vantor {

// Spins the propeller model in proportion to the aeroplane's throttle.
class SimplePropellerAnimator : public engine::Component {
public:
    // maxRpm is scaled by this to degrees per second; 60 rather than 6 reads better on screen.
    static constexpr float RPM_TO_DPS = 60.0f;

    engine::Ref<engine::Transform> propellerModel;
    float maxRpm = 2000.0f;
    // Spin about the model's local x axis instead of its local y axis.
    bool rotateAroundX = false;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<AeroplaneController> _airplane;
};

}  // namespace Vantor
