#include "flight/TiltInputCalibration.h"

#include <cmath>

#include "flight/ControlsPrefs.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"
#include "presentation/PauseController.h"
#include "presentation/UIEventsPublisher.h"

namespace Vantor {

void TiltInputCalibration::OnEnable() {
    UIEventsPublisher::OnPlayEvent.Attach(this, &TiltInputCalibration::CalibrateDelayed);
    PauseController::OnUnPauseEvent.Attach(this, &TiltInputCalibration::Calibrate);
}

void TiltInputCalibration::OnDisable() {
    UIEventsPublisher::OnPlayEvent.Detach(this, &TiltInputCalibration::CalibrateDelayed);
    PauseController::OnUnPauseEvent.Detach(this, &TiltInputCalibration::Calibrate);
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
            angle = std::atan2(side, -a.y) * 57.29578f;
        }
        angle = engine::Mathf::Clamp(angle, -180.0f, 180.0f);
        calibrationTarget->centreAngleOffset = -angle;
        if (calibrationPopup) calibrationPopup->SetActive(false);
    }
}

}  // namespace Vantor
