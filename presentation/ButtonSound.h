#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// Plays a control's click through the shared effects source, found by its object's name.
class ButtonSound : public engine::Component {
public:
    std::string audioSourceContainerName = "SoundFX";
    std::shared_ptr<engine::AudioClip> sound;

    virtual void PlaySound();
    // For toggles: clicks only when switched on.
    virtual void PlaySound(bool activated);

    void Start() override;

private:
    engine::Ref<engine::AudioSource> _audioSource;
};
