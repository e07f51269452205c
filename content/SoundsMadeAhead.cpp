#include "content/SoundsMadeAhead.h"

#include "content/SoundSynth.h"

namespace content {

void SoundsMadeAhead::Update() {
    SoundSynth::MakeOneAhead();
}

}  // namespace content
