#include "content/SoundsMadeAhead.h"

#include "content/SoundSynth.h"
#include "platform/core/Time.h"

namespace content {

void SoundsMadeAhead::Update() {
    _shownFor += engine::Time::unscaledDeltaTime();
    if (_shownFor >= startAfterSeconds) SoundSynth::MakeOneAhead();
}

}  // namespace content
