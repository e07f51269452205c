#pragma once

#include <cstddef>

#include "platform/audio/AudioOutput.h"

namespace engine {

// The headless output: the stream is produced and dropped, so playback state runs as on a device.
class NullAudioOutput : public AudioOutput {
public:
    void Write(const float* interleaved, size_t frames, int channels, int sampleRate) override;
    size_t framesDiscarded() const { return _frames; }

private:
    size_t _frames = 0;
};

}  // namespace engine
