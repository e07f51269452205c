/*
 * Turns the propeller model a little each frame, by an angle that grows with throttle and scaled
 * frame time, so it stands still while time is stopped.
 */
#include "flight/SimplePropellerAnimator.h"

#include "flight/AeroplaneController.h"
#include "platform/core/Time.h"
#include "platform/math/Vector3.h"

namespace Vantor {

void SimplePropellerAnimator::Awake() {
    _airplane = GetComponent<AeroplaneController>();
}

void SimplePropellerAnimator::Update() {
    if (!_airplane || !propellerModel) return;
    // At full throttle and the default maxRpm, a 0.02 s frame turns it 2000 * 0.02 * 60 = 2400
    // degrees.
    const float degrees = maxRpm * _airplane->Throttle() * engine::Time::deltaTime() * RPM_TO_DPS;
    const engine::Vector3 axis = rotateAroundX ? engine::Vector3::right() : engine::Vector3::up();
    propellerModel->Rotate(axis, degrees, engine::Space::Self);
}

}  // namespace Vantor
