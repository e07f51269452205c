#include "flight/TiltInputCalibration.h"

#include <cmath>

#include "flight/ControlsPrefs.h"
#include "hub/GameplayEvents.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace Vantor {

void TiltInputCalibration::OnEnable() {
    UIEvents::OnPlayEvent.Attach(this, &TiltInputCalibration::CalibrateDelayed);
    PauseEvents::OnUnPauseEvent.Attach(this, &TiltInputCalibration::Calibrate);
}

void TiltInputCalibration::OnDisable() {
    UIEvents::OnPlayEvent.Detach(this, &TiltInputCalibration::CalibrateDelayed);
    PauseEvents::OnUnPauseEvent.Detach(this, &TiltInputCalibration::Calibrate);
}

void TiltInputCalibration::CalibrateDelayed() {
    // The player is still settling the device right after play, hence the long wait.
    if (ControlsPrefs::IsTiltEnabled()) StartCoroutine(CalibrationRoutine(delayAfterStartPlay));
}

void TiltInputCalibration::Calibrate() {
    if (ControlsPrefs::IsTiltEnabled()) StartCoroutine(CalibrationRoutine(0.0f));
}

engine::Routine TiltInputCalibration::CalibrationRoutine(float delay) {
    if (delay > 0.0f) co_await engine::WaitForSeconds(delay);
    if (calibrationPopup) calibrationPopup->SetActive(true);
    // Time for the player to hold the device still in the attitude that should read neutral.
    co_await engine::WaitForSeconds(3.0f);
    if (calibrationTarget) {
        const engine::Vector3 a = engine::Input::acceleration();
        float angle = 0.0f;
        if (!(a == engine::Vector3::zero())) {
            const float side =
                calibrationTarget->tiltAroundAxis == engine::TiltInput::AxisOptions::ForwardAxis ? a.x : a.z;
            angle = engine::Mathf::Atan2(side, -a.y) * 57.29578f;
        }
        angle = engine::Mathf::Clamp(angle, -180.0f, 180.0f);
        calibrationTarget->centreAngleOffset = -angle;
    }
    // Closed whether or not there was anything to calibrate, never left on screen.
    if (calibrationPopup) calibrationPopup->SetActive(false);
}

}  // namespace Vantor
