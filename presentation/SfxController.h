#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Vantor {

// Incidental sounds in answer to the fuel and revive events.
class SfxController : public engine::Component {
public:
    // 2D audio source to play sound effects on.
    engine::Ref<engine::AudioSource> audioSource;
    // The sound that is played when user's fuel gets low, but not completely gone yet.
    std::shared_ptr<engine::AudioClip> lowFuelSound;
    // The sound that is played when a level is failed.
    std::shared_ptr<engine::AudioClip> levelFailSound;
    // The sound that is played when user is revived after failing.
    std::shared_ptr<engine::AudioClip> userRevivedSound;

    void HandleFuelLow();
    void HandleFuelEmpty();
    void HandleRevive();

    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace Vantor
