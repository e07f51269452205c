/*
 * Turns a source's clip and its one-shots into sound by adding their samples to a block the mixer
 * supplies. Play and PlayOneShot only record voices and enlist the source with the mixer; the
 * voices move forward solely inside MixInto, by the frames rendered there. The paused flag is
 * shared by the clip and the one-shots, so it holds them together. Disabling or destroying the
 * source takes it off the mixer's list.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

AudioSource::~AudioSource() {
    // The mixer lists sources by raw pointer, so a source must leave the list before its memory
    // goes.
    Delist();
}

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source (" + name() + ")");
        return;
    }
    _main = {clip, 0.0, 1.0f};
    _mainActive = true;
    _paused = false;
    Enlist();
}

void AudioSource::Pause() {
    // Pausing an idle source does nothing; otherwise the flag would linger and hold back a later
    // one-shot, since PlayOneShot does not clear it.
    if (HasVoices()) _paused = true;
}

void AudioSource::UnPause() {
    _paused = false;
}

void AudioSource::Stop() {
    _mainActive = false;
    _main.position = 0.0;
    _oneShots.clear();
    _paused = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source (" + name() + ")");
        return;
    }
    _oneShots.push_back({oneShot, 0.0, std::max(0.0f, volumeScale)});
    Enlist();
}

bool AudioSource::isPlaying() const {
    return !_paused && HasVoices();
}

float AudioSource::time() const {
    if (!_mainActive || !_main.clip) return 0.0f;
    return static_cast<float>(_main.position / _main.clip->frequency());
}

void AudioSource::SetTime(float seconds) {
    if (!_mainActive || !_main.clip) return;
    const double frames = static_cast<double>(std::max(0.0f, seconds)) * _main.clip->frequency();
    // At 44100 Hz, 1.5 seconds becomes frame 66150; a time past the end lands on the clip's
    // length.
    _main.position = std::min(frames, static_cast<double>(_main.clip->samples()));
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // A source on a deactivated object falls silent for good, as players expect of switched-off things.
    Stop();
    Delist();
}

void AudioSource::Enlist() {
    // The pointer is set while the source is listed, so repeated plays do not list it twice.
    if (_mixer) return;
    Engine::Current().System<AudioMixer>().Enlist(*this);
}

void AudioSource::Delist() {
    if (_mixer) _mixer->Delist(*this);
}

void AudioSource::MixInto(float* interleaved, size_t frames, int sampleRate, float listenerGain) {
    if (_paused || frames == 0) return;
    const float gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * listenerGain;
    if (_mainActive) {
        _mainActive = MixVoice(_main, loop, gain, interleaved, frames, sampleRate);
        if (!_mainActive) _main.position = 0.0;
    }
    // The predicate mixes as well as decides: erase_if calls it once per shot, so each one
    // advances once and is dropped when it has played out.
    std::erase_if(_oneShots, [&](Voice& shot) {
        return !MixVoice(shot, false, gain * shot.gain, interleaved, frames, sampleRate);
    });
}

bool AudioSource::MixVoice(Voice& voice, bool looping, float gain, float* interleaved, size_t frames,
                           int sampleRate) const {
    const AudioClip* source = voice.clip.get();
    if (!source) return false;
    const int length = source->samples();
    if (length == 0) return false;
    // Clip frames per output frame: a 24000 Hz clip at pitch 1 in a 48000 Hz mix steps by 0.5. A
    // negative pitch counts as 0.
    const double step = static_cast<double>(source->frequency()) * std::max(0.0f, pitch) / sampleRate;
    const bool stereo = source->channels() > 1;
    for (size_t i = 0; i < frames; ++i) {
        // Linear interpolation between neighbouring frames; a looping clip reads across its seam.
        const int index = static_cast<int>(voice.position);
        const float fraction = static_cast<float>(voice.position - index);
        const int next = looping && index + 1 >= length ? 0 : index + 1;
        auto read = [&](int channel) {
            const float here = source->Sample(index, channel);
            return here + (source->Sample(next, channel) - here) * fraction;
        };
        const float left = read(0);
        const float right = stereo ? read(1) : left;
        interleaved[2 * i] += left * gain;
        interleaved[2 * i + 1] += right * gain;
        voice.position += step;
        if (voice.position >= length) {
            if (!looping) return false;
            // The remainder keeps the fractional position across the seam: with length 100,
            // position 100.5 becomes 0.5. It also copes with a step longer than the clip.
            voice.position = std::fmod(voice.position, static_cast<double>(length));
        }
    }
    return true;
}

}  // namespace engine
