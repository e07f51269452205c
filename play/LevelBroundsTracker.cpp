/*
 * Counts the tagged volumes the aeroplane is inside and, when an exit brings the count to zero,
 * plays a sound, switches the trails off and starts a fade. The fade brightens the bloom, resets
 * the aeroplane through ObjectResetter, then eases the bloom back toward the values Start
 * remembered. Without a bloom the reset is requested at once.
 */
#include "play/LevelBroundsTracker.h"

#include "flight/AirplaneTrails.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/render/Bloom.h"
#include "play/ObjectResetter.h"
#include "presentation/Captions.h"

namespace Vantor {

void LevelBroundsTracker::Start() {
    _soundSource = GetComponent<engine::AudioSource>();
    if (auto* bloom = engine::FindObjectOfType<engine::Bloom>()) {
        _defaultBloomIntensity = bloom->intensity;
        _defaultBloomThreshold = bloom->threshold;
    }
}

void LevelBroundsTracker::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag(levelBoundsTag)) ++_currentSensorsCount;
}

void LevelBroundsTracker::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag(levelBoundsTag)) return;
    --_currentSensorsCount;
    // Volumes may overlap: crossing from one into the next counts 1, 2, 1, so the reset waits
    // until the last one is left.
    if (_currentSensorsCount <= 0) RegisterAbandonedLevel();
}

void LevelBroundsTracker::RegisterAbandonedLevel() {
    if (_soundSource && resetSound) {
        _soundSource->PlayOneShot(resetSound);
        Captions::Heard(resetSound);
    }
    // The trails go off before the fade, and ResetAirplane brings them back after the move.
    if (auto* trails = GetComponent<AirplaneTrails>()) {
        trails->DeactivateTrails();
        trails->ClearTrails();
    }
    StartCoroutine(FadeOut());
}

void LevelBroundsTracker::ResetAirplane() {
    if (auto* resetter = GetComponent<ObjectResetter>()) resetter->DelayedReset(0.0f);
    if (GetComponent<AirplaneTrails>()) StartCoroutine(RestoreTrailsAfterReset());
}

engine::Routine LevelBroundsTracker::RestoreTrailsAfterReset() {
    // Started after the reset's own routine with the same wait, so it resumes right after the
    // aeroplane is back on its start: the trails return clean, with no streak from outside.
    co_await engine::WaitForSeconds(0.0f);
    if (auto* trails = GetComponent<AirplaneTrails>()) {
        trails->ActivateTrails();
        trails->ClearTrails();
    }
}

engine::Routine LevelBroundsTracker::FadeOut() {
    engine::Ref<engine::Bloom> bloom(engine::FindObjectOfType<engine::Bloom>());
    if (!bloom) {
        ResetAirplane();
        co_return;
    }
    using engine::Mathf;
    float targetIntensity = glowIntensity;
    float tween = 1.0f;
    do {
        const float d = engine::Time::deltaTime();
        if (bloom) {
            bloom->intensity = Mathf::Lerp(bloom->intensity, targetIntensity, 1.5f * d);
            bloom->threshold = Mathf::Lerp(bloom->threshold, glowThreshold, 1.5f * d);
        }
        // `tween` only times the loop. At 60 frames a second each pass keeps 97.5% of it, so it
        // falls below 0.1 after about 91 passes, roughly 1.5 seconds.
        tween = Mathf::Lerp(tween, 0.0f, 1.5f * d);
        co_await engine::WaitForEndOfFrame();
    } while (tween > 0.1f);

    ResetAirplane();
    targetIntensity = _defaultBloomIntensity;
    tween = 1.0f;
    for (;;) {
        const float d = engine::Time::deltaTime();
        if (bloom) {
            bloom->intensity = Mathf::Lerp(bloom->intensity, targetIntensity, 2.0f * d);
            bloom->threshold = Mathf::Lerp(bloom->threshold, 0.0f, 2.0f * d);
        }
        // The faster rate keeps 95% a pass at 60 frames a second, ending this phase after about 45
        // passes, or 0.75 seconds.
        tween = Mathf::Lerp(tween, 0.0f, 3.0f * d);
        co_await engine::WaitForEndOfFrame();
        if (tween <= 0.1f) break;
    }
    if (bloom) {
        // The easing stops short, with about a fifth of the intensity gap left at that frame rate,
        // so the remembered values are written outright.
        bloom->intensity = _defaultBloomIntensity;
        bloom->threshold = _defaultBloomThreshold;
    }
}

}  // namespace Vantor
