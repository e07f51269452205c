#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace engine {

// The ears of the scene, usually on the main camera. Its volume and pause are global: they
// belong to the current engine's mixer, so every source hears them at once and a new engine
// starts at full volume.
class AudioListener : public Component {
public:
    static float volume();
    static void SetVolume(float value);
    static bool pause();
    static void SetPause(bool value);
    // One bus's volume (0..1), under the listener's.
    static float busVolume(AudioBus bus);
    static void SetBusVolume(AudioBus bus, float value);
};

}  // namespace engine
