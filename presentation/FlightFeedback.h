#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace Vantor {

class CameraShake;

// What the player sees of the aeroplane's own moments, read from the hub's flags: a crash throws
// dust where it happened and jolts the camera; a scrape, told by the crash controller, throws a
// puff of dust where it touched and jolts the camera a little; reloading at the shop sparkles round the
// aeroplane with the sound of the tank filling. The particles are left in the world where they
// were thrown, so the aeroplane being put back does not drag them along.
class FlightFeedback : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> crashDust;      // optional
    engine::Ref<engine::ParticleSystem> scrapeDust;     // optional
    engine::Ref<engine::ParticleSystem> refuelSparkle;  // optional
    engine::Ref<engine::AudioSource> audioSource;       // optional: plays refuelSound
    std::shared_ptr<engine::AudioClip> refuelSound;
    engine::Ref<CameraShake> cameraShake;  // found by type when unset
    float crashShake = 0.45f;              // metres
    float crashShakeSeconds = 0.6f;
    float scrapeShake = 0.15f;  // metres
    float scrapeShakeSeconds = 0.3f;

    // The aeroplane scraped scenery at this point, in the world.
    void Scrape(engine::Vector3 point);

    void OnEnable() override;
    void Update() override;

private:
    void Shake(float amplitude, float seconds);

    bool _primed = false;
    bool _wasCrashed = false;
    bool _wasEmpty = false;
};

}  // namespace Vantor
