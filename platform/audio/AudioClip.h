#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory as interleaved PCM floats in [-1, 1]. Clips are assets, not scene
// objects: sources and game components share them through std::shared_ptr.
class AudioClip {
public:
    // Interleaved samples; a trailing partial frame is dropped. Channels and frequency are at least 1.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> interleavedSamples,
                                             int channels, int frequency);

    AudioClip(std::string name, std::vector<float> interleavedSamples, int channels, int frequency);

    const std::string& name() const { return _name; }
    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    // Sample frames per channel.
    int samples() const { return static_cast<int>(_data.size() / static_cast<size_t>(_channels)); }
    float length() const { return static_cast<float>(samples()) / static_cast<float>(_frequency); }
    const std::vector<float>& data() const { return _data; }
    // The sample of one channel at a frame; frames outside the clip are silent.
    float Sample(int frame, int channel) const;

private:
    std::string _name;
    std::vector<float> _data;
    int _channels;
    int _frequency;
};

}  // namespace engine
