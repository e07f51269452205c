/*
 * Begin takes one snapshot and then mutes and stops the game; End puts the snapshot back and
 * clears the flag, so a repeated End changes nothing.
 */
#include "services/AdPause.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"

namespace Vantor {

void AdPause::Begin() {
    if (!_active) {
        _timeScale = engine::Time::timeScale();
        _fixedStep = engine::Time::fixedDeltaTime();
        _volume = engine::AudioListener::volume();
        _active = true;
    }
    // Applied on a repeated Begin too, so sound or time switched back on in between is stopped
    // again.
    engine::AudioListener::SetVolume(0.0f);
    engine::Time::SetTimeScale(0.0f);
}

void AdPause::End() {
    if (!_active) return;
    _active = false;
    engine::AudioListener::SetVolume(_volume);
    engine::Time::SetTimeScale(_timeScale);
    engine::Time::SetFixedDeltaTime(_fixedStep);
}

}  // namespace Vantor
