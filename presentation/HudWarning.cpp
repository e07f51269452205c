/*
 * Runs a banner, a glow and a reminder from one yes-or-no answer, which derived classes give
 * through Wanted. Update settles whether to show, and Show restarts both clocks on a change. The
 * glow is stepped before the early return, so it can still fade out once the banner has gone.
 */
#include "presentation/HudWarning.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/AccessibilityOptions.h"
#include "presentation/Captions.h"
#include "presentation/HudCover.h"

namespace Vantor {

void HudWarning::OnEnable() {
    AccessibilityOptions::Changed.Attach(this, &HudWarning::ReadOptions);
    ReadOptions();
    Show(false);
    if (glow) glow->SetAlpha(0.0f);
}

void HudWarning::OnDisable() {
    AccessibilityOptions::Changed.Detach(this, &HudWarning::ReadOptions);
    Show(false);
}

void HudWarning::ReadOptions() {
    _steady = AccessibilityOptions::IsOn(AccessibilityOptions::Option::ReducedMotion);
}

void HudWarning::Show(bool on) {
    _showing = on;
    // From 0 the cosine starts at its peak, so the pulse begins at full alpha.
    _clock = 0.0f;
    _sinceReminder = 0.0f;
    if (banner) {
        banner->gameObject().SetActive(on);
        banner->SetAlpha(1.0f);
    }
}

void HudWarning::Update() {
    const bool wanted = Wanted() && !FlightIsCovered();
    if (wanted != _showing) Show(wanted);
    // Under a popup the glow goes with the banner at once; otherwise it fades.
    const float dt = engine::Time::unscaledDeltaTime();
    if (glow) {
        const float target = _showing ? 1.0f : 0.0f;
        // A step of 1 spans the whole range in one frame. Otherwise a 0.1 second frame with a 0.4
        // second fade moves the alpha by 0.25.
        const float step = FlightIsCovered() ? 1.0f : dt / std::max(glowFadeSeconds, 1e-3f);
        const float alpha = glow->alpha();
        glow->SetAlpha(alpha < target ? std::min(target, alpha + step) : std::max(target, alpha - step));
        glow->gameObject().SetActive(glow->alpha() > 0.0f);
    }
    if (!_showing) return;
    _clock += dt;
    // Swings between 0.7 and 1, so the banner never fades from sight.
    if (banner && !_steady) banner->SetAlpha(0.85f + 0.15f * std::cos(6.2831853f * pulsesPerSecond * _clock));
    _sinceReminder += engine::Time::deltaTime();
    if (_sinceReminder >= reminderInterval) {
        // Subtracting keeps the surplus: 1.7 seconds against 1.6 carries 0.1 over, so late frames
        // do not add up.
        _sinceReminder -= reminderInterval;
        if (audioSource && reminder) {
            audioSource->PlayOneShot(reminder);
            Captions::Heard(reminder);
        }
    }
}

}  // namespace Vantor
