#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace engine {

class AudioMixer;

// The mix a source is heard in: each has its own volume on top of the listener's, so the
// player can turn the music down and keep the effects.
enum class AudioBus { Effects, Music };
inline constexpr int kAudioBusCount = 2;

// Plays clips into the engine's mix. Playback advances on real time in the mixer, so a source
// keeps playing while the time scale is 0; only Pause (or the listener's pause) holds it.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;  // what Play starts; changing it leaves a running playback alone
    float volume = 1.0f;              // 0..1
    float pitch = 1.0f;               // playback rate; 0 holds the position
    bool loop = false;
    bool playOnAwake = true;  // plays the clip whenever the source becomes enabled
    bool mute = false;        // silent, but playback still advances
    AudioBus bus = AudioBus::Effects;

    ~AudioSource() override;

    // Starts the clip from the beginning (also from a paused position); needs an enabled source.
    void Play();
    // Holds the clip and every one-shot where they are; UnPause continues from there.
    void Pause();
    void UnPause();
    // Ends the clip and every one-shot; the position returns to 0.
    void Stop();
    // Plays a clip once on top of whatever this source plays; one-shots overlap each other.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

    // True while the clip or a one-shot sounds, false while paused and once everything played out.
    bool isPlaying() const;
    // Position of the running clip in seconds (0 when none runs); SetTime seeks it.
    float time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioMixer;
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double position = 0.0;  // in frames of the clip
        float gain = 1.0f;
    };

    bool HasVoices() const { return _mainActive || !_oneShots.empty(); }
    // Adds this source's sound to a stereo block and advances it; called by the mixer.
    void MixInto(float* interleaved, size_t frames, int sampleRate, float listenerGain);
    // Adds one voice; false once it has played out.
    bool MixVoice(Voice& voice, bool looping, float gain, float* interleaved, size_t frames,
                  int sampleRate) const;
    void Enlist();
    void Delist();

    Voice _main;
    bool _mainActive = false;
    bool _paused = false;
    std::vector<Voice> _oneShots;
    AudioMixer* _mixer = nullptr;  // set while the mixer lists this source
};

}  // namespace engine
