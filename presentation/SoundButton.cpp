/*
 * Writes fixed listener volumes, 0 and 1; a level in between is not remembered.
 */
#include "presentation/SoundButton.h"

#include "platform/audio/AudioListener.h"

namespace Vantor {

void SoundButton::TurnOff() {
    engine::AudioListener::SetVolume(0.0f);
}
void SoundButton::TurnOn() {
    engine::AudioListener::SetVolume(1.0f);
}

}  // namespace Vantor
