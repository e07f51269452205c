/*
 * Reads the state from the listener volume instead of keeping its own, so polling it each frame
 * catches changes made elsewhere.
 */
#include "presentation/SoundToggle.h"

#include "platform/audio/AudioListener.h"
#include "platform/ui/Text.h"
#include "presentation/SoundButton.h"

namespace Vantor {

bool SoundToggle::SoundIsOn() {
    return engine::AudioListener::volume() > 0.0f;
}

void SoundToggle::Toggle() {
    if (!soundSwitch) return;
    if (SoundIsOn()) {
        soundSwitch->TurnOff();
    } else {
        soundSwitch->TurnOn();
    }
    ShowState();
}

void SoundToggle::Update() {
    ShowState();
}

void SoundToggle::ShowState() {
    const int on = SoundIsOn() ? 1 : 0;
    // With no label _shownOn stays as it was, so one assigned later still gets its text.
    if (on == _shownOn || !label) return;
    _shownOn = on;
    label->text = on ? "SOUND: ON" : "SOUND: OFF";
}

}  // namespace Vantor
