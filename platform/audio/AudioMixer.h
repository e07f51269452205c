#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioCapture.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace engine {

class AudioSource;

// Mixes every playing source into one interleaved stereo stream on the main thread. Once per
// frame it renders the samples that became due on the real clock (the unscaled frame delta),
// advancing each source by exactly what was rendered, so "is playing" turns false on every
// target after the clip's length in real time, whatever the time scale.
class AudioMixer : public EngineSystem {
public:
    static constexpr int kChannels = 2;

    explicit AudioMixer(Engine& engine);
    ~AudioMixer() override;

    int sampleRate() const { return _sampleRate; }
    void SetSampleRate(int hertz);

    // The listener's global volume scales the whole mix; its pause holds every source.
    float listenerVolume = 1.0f;
    bool listenerPause = false;
    // Per bus, under the listener's volume (see AudioBus).
    std::array<float, kAudioBusCount> busVolume{1.0f, 1.0f};

    // The output the stream goes to; the null output until a backend installs a device.
    void SetOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput& output() { return *_output; }

    // Also writes the stream to a 16-bit WAV file until StopCapture. False when the file cannot be made.
    bool StartCapture(const std::string& path);
    void StopCapture();
    bool capturing() const { return _capture.isOpen(); }

    // Renders the given number of frames of the mix, advancing every source by them. The
    // master bus ends in a limiter: loud moments are turned down smoothly to kCeiling instead
    // of being clipped, and the gain comes back over kLimiterRelease seconds.
    void Mix(float* interleaved, size_t frames);
    static constexpr float kCeiling = 0.95f;
    static constexpr float kLimiterRelease = 0.25f;
    // The limiter's gain now: 1 when nothing is being turned down.
    float limiterGain() const { return _limiterGain; }
    // The block rendered in the last frame.
    const std::vector<float>& lastBlock() const { return _block; }
    long long framesMixed() const { return _framesMixed; }

    void Render() override;

    // Plumbing for AudioSource: sources with something to play are listed here.
    void Enlist(AudioSource& source);
    void Delist(AudioSource& source);
    size_t activeSourceCount() const { return _sources.size(); }

private:
    void Limit(float* interleaved, size_t frames);

    Engine& _engine;
    int _sampleRate = 48000;
    double _elapsed = 0.0;  // real seconds of mix that were due, since the rate was set
    long long _framesDue = 0;
    long long _framesMixed = 0;
    float _limiterGain = 1.0f;
    std::vector<AudioSource*> _sources;
    std::vector<float> _block;
    std::unique_ptr<AudioOutput> _output;
    AudioCapture _capture;
};

}  // namespace engine
