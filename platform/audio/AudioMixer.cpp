#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/core/Log.h"

namespace engine {

AudioMixer::AudioMixer(Engine& engine) : _engine(engine), _output(std::make_unique<NullAudioOutput>()) {}

AudioMixer::~AudioMixer() {
    for (AudioSource* source : _sources) source->_mixer = nullptr;
}

void AudioMixer::SetSampleRate(int hertz) {
    _sampleRate = std::max(1, hertz);
    _elapsed = 0.0;
    _framesDue = 0;
}

void AudioMixer::SetOutput(std::unique_ptr<AudioOutput> output) {
    _output = output ? std::move(output) : std::make_unique<NullAudioOutput>();
}

bool AudioMixer::StartCapture(const std::string& path) {
    if (!_capture.Open(path, kChannels, _sampleRate)) {
        Log::Error("Audio capture could not open " + path);
        return false;
    }
    return true;
}

void AudioMixer::StopCapture() {
    _capture.Close();
}

void AudioMixer::Render() {
    _elapsed += _engine.Clock().unscaledDeltaTime;
    // Counting from a running total keeps the stream exact however the frame lengths round.
    const auto due = static_cast<long long>(std::floor(_elapsed * _sampleRate + 1e-6));
    const auto frames = static_cast<size_t>(std::max(0LL, due - _framesDue));
    _framesDue = due;

    _block.assign(frames * kChannels, 0.0f);
    if (!listenerPause) Mix(_block.data(), frames);
    if (frames == 0) return;
    _output->Write(_block.data(), frames, kChannels, _sampleRate);
    if (_capture.isOpen()) _capture.Write(_block.data(), frames);
}

void AudioMixer::Limit(float* interleaved, size_t frames) {
    // Instant attack: a frame that would pass the ceiling sets the gain that brings it to the
    // ceiling, so no sample ever reaches full scale. The release is exponential, slow enough
    // not to pump on a beat.
    const float recover = 1.0f - std::exp(-1.0f / (kLimiterRelease * static_cast<float>(_sampleRate)));
    for (size_t i = 0; i < frames; ++i) {
        float& left = interleaved[kChannels * i];
        float& right = interleaved[kChannels * i + 1];
        const float peak = std::max(std::fabs(left), std::fabs(right));
        _limiterGain += (1.0f - _limiterGain) * recover;
        if (peak * _limiterGain > kCeiling) _limiterGain = kCeiling / peak;
        // The division rounds: the loudest sample could land a hair above the ceiling.
        left = std::clamp(left * _limiterGain, -kCeiling, kCeiling);
        right = std::clamp(right * _limiterGain, -kCeiling, kCeiling);
    }
}

void AudioMixer::Mix(float* interleaved, size_t frames) {
    std::fill(interleaved, interleaved + frames * kChannels, 0.0f);
    const float listenerGain = std::max(0.0f, listenerVolume);
    for (AudioSource* source : _sources) {
        const float busGain = std::max(0.0f, busVolume[static_cast<size_t>(source->bus)]);
        source->MixInto(interleaved, frames, _sampleRate, listenerGain * busGain);
    }
    Limit(interleaved, frames);
    _framesMixed += static_cast<long long>(frames);

    std::erase_if(_sources, [](AudioSource* source) {
        if (source->HasVoices()) return false;
        source->_mixer = nullptr;
        return true;
    });
}

void AudioMixer::Enlist(AudioSource& source) {
    if (source._mixer == this) return;
    source._mixer = this;
    _sources.push_back(&source);
}

void AudioMixer::Delist(AudioSource& source) {
    if (source._mixer != this) return;
    source._mixer = nullptr;
    std::erase(_sources, &source);
}

}  // namespace engine
