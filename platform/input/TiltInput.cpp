/*
 * Feeds a virtual axis from the device's acceleration. OnEnable creates and registers the axis,
 * Update writes a fresh value into it, and OnDisable unregisters it before dropping the handle.
 */
#include "platform/input/TiltInput.h"

#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/math/Mathf.h"

namespace engine {

float TiltInput::TiltAngle(Vector3 a, AxisOptions aroundAxis) {
    // A device that reports no acceleration at all has no attitude to measure.
    if (a == Vector3::zero()) return 0.0f;
    const float side = aroundAxis == AxisOptions::ForwardAxis ? a.x : a.z;
    return Mathf::Atan2(side, -a.y) * Mathf::Rad2Deg;
}

float TiltInput::AxisValue(Vector3 acceleration) const {
    // The zero vector reads as level, offset or not.
    const float angle =
        acceleration == Vector3::zero() ? 0.0f : TiltAngle(acceleration, tiltAroundAxis) + centreAngleOffset;
    const float dead = Mathf::Max(deadZone, 0.0f);
    if (Mathf::Abs(angle) <= dead) return 0.0f;
    // Measuring from the dead zone's edge avoids a jump there: deadZone 5, fullTiltAngle 25 and
    // angle 15 give 10 of 20, so 0.5.
    const float beyond = angle - Mathf::Sign(angle) * dead;
    // Keeps the range above zero when the dead zone reaches fullTiltAngle.
    const float full = Mathf::Max(fullTiltAngle - dead, 0.001f);
    const float value = Mathf::InverseLerp(-full, full, beyond) * 2.0f - 1.0f;
    return invert ? -value : value;
}

void TiltInput::OnEnable() {
    _axis = std::make_shared<VirtualAxis>(axisName);
    VirtualInput::RegisterVirtualAxis(_axis);
}

void TiltInput::Update() {
    if (_axis) _axis->Update(AxisValue(Input::acceleration()));
}

void TiltInput::OnDisable() {
    if (_axis) _axis->Remove();
    _axis.reset();
}

}  // namespace engine
