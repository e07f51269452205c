#pragma once

#include <AL/alc.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <thread>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace engine {

// Plays the mixer's stream on the default sound device through one streaming OpenAL source and
// a small ring of buffers. Opening a device can take a while (a sound server may be slow to
// answer), so it happens on a thread of its own and the stream is dropped until the device is
// ready. Without a device the output stays silent for good, with one warning in the log.
class OpenALOutput : public AudioOutput {
public:
    enum class State { Opening, Playing, Silent };

    static constexpr int kBufferCount = 4;
    // About 21 ms at 48 kHz: the ring holds roughly five game frames of sound.
    static constexpr size_t kFramesPerBuffer = 1024;
    // Buffers queued before the source starts (or restarts after it ran dry), so one late game
    // frame does not make it stutter at once.
    static constexpr int kPrebufferCount = 2;

    // Opens the default device in the background.
    OpenALOutput();
    // Plays through a device the caller opened (a loopback device in tests), making its context
    // with the given attributes (zero-terminated, or null for the device's defaults). The output
    // takes ownership and closes the device. A null device makes a silent output.
    explicit OpenALOutput(ALCdevice* device, const ALCint* contextAttributes = nullptr);
    ~OpenALOutput() override;
    OpenALOutput(const OpenALOutput&) = delete;
    OpenALOutput& operator=(const OpenALOutput&) = delete;

    void Write(const float* interleaved, size_t frames, int channels, int sampleRate) override;

    // Blocks until the background open has finished and the result is taken up.
    State WaitUntilOpened();
    State state() const { return _state; }
    // Sample frames handed to OpenAL, and those dropped (while opening, when silent, or to keep
    // the latency bounded when the device consumes slower than the game produces).
    long long framesQueued() const { return _framesQueued; }
    long long framesDropped() const { return _framesDropped; }

private:
    void AdoptOpenedDevice();
    bool SetUpPlayback(ALCdevice* device, ALCcontext* context);
    void ReclaimProcessed();
    void QueueBuffer(unsigned buffer, int sampleRate);
    void KeepPlaying();
    void TearDown();

    std::thread _opener;
    std::atomic<bool> _openFinished{false};
    ALCdevice* _openedDevice = nullptr;  // written by the opener before _openFinished
    ALCcontext* _openedContext = nullptr;

    State _state = State::Opening;
    ALCdevice* _device = nullptr;
    ALCcontext* _context = nullptr;
    unsigned _source = 0;
    unsigned _buffers[kBufferCount] = {};
    std::vector<unsigned> _freeBuffers;
    int _queuedBuffers = 0;
    std::deque<int16_t> _pending;  // interleaved stereo, not yet in a buffer
    std::vector<int16_t> _chunk;
    long long _framesQueued = 0;
    long long _framesDropped = 0;
};

}  // namespace engine
