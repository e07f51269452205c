#include "presentation/FlightFeedback.h"

#include "hub/MainManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/CameraShake.h"
#include "presentation/Captions.h"

namespace Vantor {

void FlightFeedback::OnEnable() {
    _primed = false;
}

void FlightFeedback::Update() {
    const MainManager* hub = MainManager::Instance();
    // The first frame only takes note: by then the run tracker has cleared the flags an earlier
    // attempt left, which must not read as a crash or a reload of this one.
    if (!_primed) {
        _primed = true;
        _wasCrashed = hub->bCrashed;
        _wasEmpty = hub->bEmpty;
        return;
    }
    if (hub->bCrashed && !_wasCrashed) {
        if (crashDust) crashDust->Play();
        Shake(crashShake, crashShakeSeconds);
    }
    // Only the shop turns a delivered (empty) aeroplane back into a loaded one.
    if (_wasEmpty && !hub->bEmpty) {
        if (refuelSparkle) refuelSparkle->Play();
        if (audioSource && refuelSound) {
            audioSource->PlayOneShot(refuelSound);
            Captions::Heard(refuelSound);
        }
    }
    _wasCrashed = hub->bCrashed;
    _wasEmpty = hub->bEmpty;
}

void FlightFeedback::Scrape(engine::Vector3 point) {
    if (scrapeDust) {
        scrapeDust->transform().SetPosition(point);
        scrapeDust->Play();
    }
    Shake(scrapeShake, scrapeShakeSeconds);
}

void FlightFeedback::Shake(float amplitude, float seconds) {
    if (!cameraShake) cameraShake = engine::FindObjectOfType<CameraShake>();
    if (cameraShake) cameraShake->Shake(amplitude, seconds);
}

}  // namespace Vantor
