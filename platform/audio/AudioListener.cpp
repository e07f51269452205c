/*
 * Forwards the listener's static calls to the current engine's mixer and keeps no state here.
 * Volumes are stored as given; the mixer treats negative ones as 0 when it mixes.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"

namespace engine {
namespace {
AudioMixer& Mixer() {
    return Engine::Current().System<AudioMixer>();
}
}  // namespace

float AudioListener::volume() {
    return Mixer().listenerVolume;
}
void AudioListener::SetVolume(float value) {
    Mixer().listenerVolume = value;
}
bool AudioListener::pause() {
    return Mixer().listenerPause;
}
void AudioListener::SetPause(bool value) {
    Mixer().listenerPause = value;
}
float AudioListener::busVolume(AudioBus bus) {
    // The bus is the array index, with no range check.
    return Mixer().busVolume[static_cast<size_t>(bus)];
}
void AudioListener::SetBusVolume(AudioBus bus, float value) {
    Mixer().busVolume[static_cast<size_t>(bus)] = value;
}

}  // namespace engine
