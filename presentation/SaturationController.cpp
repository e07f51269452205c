/*
 * Looks up the colour correction effect at start and listens for take-off only if there is one.
 * Take-off starts a coroutine that works out the saturation from the scaled time elapsed.
 */
#include "presentation/SaturationController.h"

#include "hub/GameplayEvents.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/ColorCorrectionCurves.h"

namespace Vantor {

void SaturationController::Start() {
    _colorCorrectionFx = engine::FindObjectOfType<engine::ColorCorrectionCurves>();
    if (_colorCorrectionFx) TakeOffEvents::OnTakeOffEvent.Attach(this, &SaturationController::OnTakeOff);
}

void SaturationController::OnDisable() {
    TakeOffEvents::OnTakeOffEvent.Detach(this, &SaturationController::OnTakeOff);
}

void SaturationController::OnTakeOff() {
    StartCoroutine(OnTakeOffCore());
}

engine::Routine SaturationController::OnTakeOffCore() {
    co_await engine::WaitForSeconds(0.5f);
    _saturationTweenStartTime = engine::Time::time();
    // The effect is tested again on each pass because it may be destroyed during a wait.
    while (_colorCorrectionFx && _colorCorrectionFx->saturation < 0.99f) {
        // Reaches 1 after about 0.83 s; at 0.5 s it is 0.6, which SmoothStep turns into 0.648.
        const float x = (engine::Time::time() - _saturationTweenStartTime) * 1.2f;
        _colorCorrectionFx->saturation = engine::Mathf::SmoothStep(0.0f, 1.0f, x);
        co_await engine::WaitForEndOfFrame();
    }
    // The loop stops at 0.99 or above, so the exact value is set here.
    if (_colorCorrectionFx) _colorCorrectionFx->saturation = 1.0f;
}

}  // namespace Vantor
