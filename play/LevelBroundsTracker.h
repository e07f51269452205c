#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Vantor {

// Keeps the aeroplane inside the playable area, the union of the trigger volumes tagged
// levelBoundsTag: leaving the last one glows the screen and puts the aeroplane back.
class LevelBroundsTracker : public engine::Component {
public:
    std::string levelBoundsTag;
    std::shared_ptr<engine::AudioClip> resetSound;
    // Where the glow heads while the aeroplane is outside: the bloom's intensity and threshold.
    // Its timing is the same whatever they are; a scene that shows its own warning over the glow
    // keeps them gentle, so the picture brightens without turning white.
    float glowIntensity = 2.5f;
    float glowThreshold = 0.0f;

    int currentSensorsCount() const { return _currentSensorsCount; }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void RegisterAbandonedLevel();
    void ResetAirplane();
    engine::Routine FadeOut();
    engine::Routine RestoreTrailsAfterReset();

    int _currentSensorsCount = 0;
    engine::Ref<engine::AudioSource> _soundSource;
    float _defaultBloomIntensity = 0.0f;
    float _defaultBloomThreshold = 0.0f;
};

}  // namespace Vantor
