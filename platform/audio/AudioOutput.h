#pragma once

#include <cstddef>

namespace engine {

// Where the mixer's stream goes: a device, nowhere, or a file. Each frame the mixer hands over
// the block of interleaved stereo samples that became due on the real clock.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Write(const float* interleaved, size_t frames, int channels, int sampleRate) = 0;
};

}  // namespace engine
