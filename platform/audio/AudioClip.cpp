/*
 * Builds clips whose sample count is a whole number of frames, which lets Sample index the
 * interleaved data after checking only the frame and channel.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <utility>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> interleavedSamples,
                                             int channels, int frequency) {
    return std::make_shared<AudioClip>(std::move(name), std::move(interleavedSamples), channels, frequency);
}

AudioClip::AudioClip(std::string name, std::vector<float> interleavedSamples, int channels, int frequency)
    : _name(std::move(name)),
      _data(std::move(interleavedSamples)),
      _channels(std::max(1, channels)),
      _frequency(std::max(1, frequency)) {
    // Seven samples in stereo leave a remainder of 1, so six are kept, making three frames.
    // _channels is already at least 1 here, so the modulo cannot divide by zero.
    _data.resize(_data.size() - _data.size() % static_cast<size_t>(_channels));
}

float AudioClip::Sample(int frame, int channel) const {
    if (frame < 0 || frame >= samples() || channel < 0) return 0.0f;
    // A channel past the last reads the last one, so a mono clip gives the same sample for left
    // and right.
    return _data[static_cast<size_t>(frame) * static_cast<size_t>(_channels) +
                 static_cast<size_t>(std::min(channel, _channels - 1))];
}

}  // namespace engine
