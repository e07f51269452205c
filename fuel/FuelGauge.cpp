/*
 * Common base that fades a gauge's canvas group on flight events and offers the level, dimming and
 * blinking to the derived gauges. Start finds the fuel model and the canvas group, hides the gauge
 * and then calls StartGauge; the derived classes call the helpers from their own updates. Fading
 * and blinking both write the canvas group's alpha, so their timing matters to each other.
 */
#include "fuel/FuelGauge.h"

#include <cmath>

#include "fuel/FuelController.h"
#include "hub/GameplayEvents.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "presentation/Fader.h"

namespace Vantor {

// Events can arrive before Start has found the canvas group, which is why both fade methods check
// for it.
void FuelGauge::OnEnable() {
    TakeOffEvents::OnTakeOffEvent.Attach(this, &FuelGauge::FadeIn);
    PauseEvents::OnPauseEvent.Attach(this, &FuelGauge::FadeOut);
    PauseEvents::OnUnPauseEvent.Attach(this, &FuelGauge::FadeIn);
    ReviveEvents::OnReviveGranted.Attach(this, &FuelGauge::FadeIn);
    FuelController::OnFuelEmptyEvent.Attach(this, &FuelGauge::FadeOut);
}

void FuelGauge::OnDisable() {
    TakeOffEvents::OnTakeOffEvent.Detach(this, &FuelGauge::FadeIn);
    PauseEvents::OnPauseEvent.Detach(this, &FuelGauge::FadeOut);
    PauseEvents::OnUnPauseEvent.Detach(this, &FuelGauge::FadeIn);
    ReviveEvents::OnReviveGranted.Detach(this, &FuelGauge::FadeIn);
    FuelController::OnFuelEmptyEvent.Detach(this, &FuelGauge::FadeOut);
}

void FuelGauge::Start() {
    _fuelController = engine::FindObjectOfType<FuelController>();
    if (!_fuelController) {
        engine::Log::Error("FuelController not found.");
        // Without a fuel model there is nothing to show, so the gauge switches itself off and
        // StartGauge is not called.
        SetEnabled(false);
        return;
    }
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    if (_canvasGroup) _canvasGroup->SetAlpha(0.0f);
    StartGauge();
}

void FuelGauge::FadeIn() {
    if (_canvasGroup) Fader::FadeAlpha(*this, *_canvasGroup, true, 1.0f);
}

void FuelGauge::FadeOut() {
    if (_canvasGroup) Fader::FadeAlpha(*this, *_canvasGroup, false, 1.0f);
}

float FuelGauge::Fuel() const {
    return _fuelController ? _fuelController->fuelAmount() : 0.0f;
}

void FuelGauge::DimFullBar(float level) {
    if (!barFuelFull) return;
    // Falls linearly between the two limits: with the defaults, level 0.35 gives (0.35 - 0.2) /
    // 0.3 = 0.5.
    const float alpha =
        level >= blendStart ? 1.0f : engine::Mathf::Clamp01((level - blendEnd) / (blendStart - blendEnd));
    // Replaces the whole colour, so a tint set on the full bar is overwritten with white.
    barFuelFull->color = engine::Color(1.0f, 1.0f, 1.0f, alpha);
}

void FuelGauge::Blink(float level) {
    if (level < FuelController::LOW_FUEL_PERCENT) {
        // Leaves the alpha alone while time is stopped, so that blinking does not fight the
        // fade-out on pause.
        if (engine::Time::timeScale() <= 0.0f) return;
        const float now = engine::Time::time();
        // Counting from the first low frame starts the cosine at its peak, so the blink begins
        // fully visible. Alpha then swings between 0.25 and a clamped 1, about every 0.63 seconds.
        if (!_isBlinking) _blinkStartTime = now;
        _isBlinking = true;
        if (_canvasGroup) {
            _canvasGroup->SetAlpha(
                engine::Mathf::Clamp01(0.5f * std::cos(10.0f * (now - _blinkStartTime)) + 0.75f));
        }
        return;
    }
    // Restores full alpha only on leaving the low range; doing so each frame would override the
    // fades.
    if (_isBlinking && _canvasGroup) _canvasGroup->SetAlpha(1.0f);
    _isBlinking = false;
}

}  // namespace Vantor
