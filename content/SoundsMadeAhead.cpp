#include "content/SoundsMadeAhead.h"

#include "content/SoundSynth.h"
#include "platform/core/Time.h"

namespace content {

void SoundsMadeAhead::Update() {
    _shownFor += engine::Time::unscaledDeltaTime();
    // Once every sound is made there is nothing left to do here.
    if (_shownFor >= startAfterSeconds && !SoundSynth::MakeOneAhead()) SetEnabled(false);
}

}  // namespace content
