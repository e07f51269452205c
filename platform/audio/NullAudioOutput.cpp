#include "platform/audio/NullAudioOutput.h"

namespace engine {

void NullAudioOutput::Write(const float* /*interleaved*/, size_t frames, int /*channels*/,
                            int /*sampleRate*/) {
    _frames += frames;
}

}  // namespace engine
