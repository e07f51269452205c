/*
 * Gathers mouse, axis and button input into one Move call per physics step, while a coroutine
 * begun in Start holds back the aerodynamic correction for the first seconds.
 */
#include "flight/AirplaneUserControl.h"

#include "flight/AeroplaneController.h"
#include "flight/ControlsPrefs.h"
#include "platform/input/VirtualInput.h"

namespace Vantor {

namespace {

constexpr float kAerodynamicsDelaySeconds = 3.0f;

}  // namespace

void AirplaneUserControl::Awake() {
    _airplane = GetComponent<AeroplaneController>();
}

void AirplaneUserControl::Start() {
    if (_airplane) StartCoroutine(SuspendAerodynamicsAtStart());
}

engine::Routine AirplaneUserControl::SuspendAerodynamicsAtStart() {
    const float remembered = _airplane->AerodynamicEffect();
    // Zero stops only the velocity and nose corrections; lift and steering torque still work. Any
    // value set during the wait is overwritten by the remembered one.
    _airplane->SetAerodynamicEffect(0.0f);
    co_await engine::WaitForSeconds(kAerodynamicsDelaySeconds);
    // Checked again because the aeroplane may have gone during the wait.
    if (_airplane) _airplane->SetAerodynamicEffect(remembered);
}

void AirplaneUserControl::FixedUpdate() {
    if (!_airplane) return;
    const float mouseY = ControlsPrefs::IsMouseEnabled() ? engine::VirtualInput::GetAxis("Mouse Y") : 0.0f;
    const float mouseX = ControlsPrefs::IsMouseEnabled() ? engine::VirtualInput::GetAxis("Mouse X") : 0.0f;
    // With roll disabled the input is exactly zero, so the aeroplane levels its own wings.
    const float roll = ControlsPrefs::IsRollEnabled() ? mouseX + engine::VirtualInput::GetAxis("Roll") : 0.0f;
    const float pitchSign = ControlsPrefs::IsInversePitch() ? -1.0f : 1.0f;
    const float pitchAxis = engine::VirtualInput::GetAxis("Pitch");
    const float yawAxis = engine::VirtualInput::GetAxis("Yaw");
    const bool brakes = engine::VirtualInput::GetButton("Brakes");

    // Inversion spares the mouse: mouse 0.2 and axis 0.5 give -0.3 when inverted. Sums beyond 1
    // are clamped in Move.
    const float pitch = mouseY + pitchSign * pitchAxis;
    const float yaw = yawAxis;
    const bool airBrakes = brakes;
    // The motor always runs up to full power; holding the brakes is the only way to slow it.
    const float throttle = airBrakes ? -1.0f : 1.0f;
    _airplane->Move(roll, pitch, yaw, throttle, airBrakes);
}

}  // namespace Vantor
