#pragma once

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"

class AeroplaneController;

namespace Vantor {

// Connects the player to the flight model: each fixed step it reads the named flight axes,
// combines them as the control preferences say and hands the result to the aeroplane.
class AirplaneUserControl : public engine::Component {
protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    // Keeps the aerodynamic pull off while the aeroplane rolls off the take-off platform.
    engine::Routine SuspendAerodynamicsAtStart();

    engine::Ref<AeroplaneController> _airplane;
};

}  // namespace Vantor
