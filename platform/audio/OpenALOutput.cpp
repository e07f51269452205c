/*
 * Streams the mix to an OpenAL source by converting it to 16-bit stereo, collecting it in a
 * pending queue and moving it in fixed chunks through a ring of buffers. A device is opened first,
 * normally on a separate thread, and Write adopts it once the finished flag is set. From then on
 * each Write reclaims played buffers, refills free ones, trims what is still waiting and restarts
 * the source if it stopped. Apart from the opening thread's handover, the state belongs to the
 * thread that calls Write.
 */
#include "platform/audio/OpenALOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
// Emscripten's OpenAL on Web Audio ships no extension header (and no extensions).
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace engine {
namespace {

// Clamping comes first because a louder sample would not fit in 16 bits. 0.5 becomes 16384, and -1
// becomes -32767, so both signs scale alike.
int16_t ToPcm16(float sample) {
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lround(clamped * 32767.0f));
}

}  // namespace

// The thread writes only the two handover pointers and then the flag; everything else waits for
// AdoptOpenedDevice on the caller's side. Failure is handed over as a null device.
OpenALOutput::OpenALOutput() {
    _opener = std::thread([this] {
        ALCdevice* device = alcOpenDevice(nullptr);
        ALCcontext* context = nullptr;
        if (device) {
            context = alcCreateContext(device, nullptr);
            if (!context) {
                alcCloseDevice(device);
                device = nullptr;
            }
        }
        _openedDevice = device;
        _openedContext = context;
        _openFinished.store(true, std::memory_order_release);
    });
}

// Uses the same handover as the background open but adopts at once, so the state is already
// Playing or Silent when the constructor returns.
OpenALOutput::OpenALOutput(ALCdevice* device, const ALCint* contextAttributes) {
    ALCcontext* context = device ? alcCreateContext(device, contextAttributes) : nullptr;
    if (device && !context) {
        alcCloseDevice(device);
        device = nullptr;
    }
    _openedDevice = device;
    _openedContext = context;
    _openFinished.store(true, std::memory_order_release);
    AdoptOpenedDevice();
}

OpenALOutput::~OpenALOutput() {
    // The thread writes to this object and a joinable std::thread must not be destroyed, so
    // destruction waits for a slow open to finish.
    if (_opener.joinable()) _opener.join();
    if (_state == State::Opening && _openedDevice) {
        // Opened after the last frame: nothing was set up on it yet.
        alcDestroyContext(_openedContext);
        alcCloseDevice(_openedDevice);
    }
    TearDown();
}

OpenALOutput::State OpenALOutput::WaitUntilOpened() {
    if (_opener.joinable()) _opener.join();
    if (_state == State::Opening) AdoptOpenedDevice();
    return _state;
}

void OpenALOutput::AdoptOpenedDevice() {
    if (_opener.joinable()) _opener.join();  // finished already: the join only reclaims the thread
    ALCdevice* device = _openedDevice;
    ALCcontext* context = _openedContext;
    _openedDevice = nullptr;
    _openedContext = nullptr;
    if (!device) {
        Log::Warning("No sound device could be opened: the game runs without sound");
        _state = State::Silent;
        return;
    }
    if (!SetUpPlayback(device, context)) {
        Log::Warning("The sound device could not stream: the game runs without sound");
        TearDown();
        _state = State::Silent;
        return;
    }
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    Log::Info(std::string("Sound plays on ") + (name ? name : "the default device"));
    _state = State::Playing;
}

bool OpenALOutput::SetUpPlayback(ALCdevice* device, ALCcontext* context) {
    _device = device;
    _context = context;
    if (!alcMakeContextCurrent(_context)) return false;
    // Clears any earlier error, so the check below reports only on creating the source and
    // buffers.
    alGetError();
    alGenSources(1, &_source);
    alGenBuffers(kBufferCount, _buffers);
    if (alGetError() != AL_NO_ERROR) return false;
#if defined(AL_DIRECT_CHANNELS_SOFT)
    // The mix is already stereo for the listener's ears: no spatial panning of its two channels.
    if (alIsExtensionPresent("AL_SOFT_direct_channels")) alSourcei(_source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
#endif
    alSourcei(_source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(_source, AL_GAIN, 1.0f);
    // Drops errors from the optional source settings, which would otherwise be blamed on the first
    // buffer operation.
    alGetError();
    _freeBuffers.assign(_buffers, _buffers + kBufferCount);
    return true;
}

// Also cleans up after a setup that failed halfway, hence the checks on each handle. The source
// goes before its buffers because OpenAL refuses to delete a buffer still attached to one. The
// handles are reset, so a second call does nothing.
void OpenALOutput::TearDown() {
    if (_context) {
        alcMakeContextCurrent(_context);
        if (_source) {
            alSourceStop(_source);
            alSourcei(_source, AL_BUFFER, 0);
            alDeleteSources(1, &_source);
        }
        if (_buffers[0]) alDeleteBuffers(kBufferCount, _buffers);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(_context);
    }
    if (_device) alcCloseDevice(_device);
    _source = 0;
    std::fill(std::begin(_buffers), std::end(_buffers), 0u);
    _freeBuffers.clear();
    _queuedBuffers = 0;
    _context = nullptr;
    _device = nullptr;
}

void OpenALOutput::Write(const float* interleaved, size_t frames, int channels, int sampleRate) {
    // The acquire pairs with the opener's release store, making its plain pointer writes visible
    // here. Until the flag is set, Write drops the block rather than blocking the frame.
    if (_state == State::Opening && _openFinished.load(std::memory_order_acquire)) AdoptOpenedDevice();
    if (_state != State::Playing || channels < 1 || sampleRate < 1) {
        _framesDropped += static_cast<long long>(frames);
        return;
    }
    if (alcGetCurrentContext() != _context) alcMakeContextCurrent(_context);

    for (size_t i = 0; i < frames; ++i) {
        const float* frame = interleaved + i * static_cast<size_t>(channels);
        _pending.push_back(ToPcm16(frame[0]));
        // Mono is doubled to both sides; channels after the second are ignored.
        _pending.push_back(ToPcm16(channels > 1 ? frame[1] : frame[0]));
    }

    ReclaimProcessed();
    // Only whole chunks are queued. With blocks of 800 frames, the first write queues nothing; the
    // second makes 1600, queues 1024 and leaves 576 for the next.
    while (!_freeBuffers.empty() && _pending.size() >= kFramesPerBuffer * 2) {
        const unsigned buffer = _freeBuffers.back();
        _freeBuffers.pop_back();
        QueueBuffer(buffer, sampleRate);
    }
    // When every buffer is full the device is behind the game; holding on to more than a ring's
    // worth would only let the sound lag further behind the picture.
    const size_t maxPending = kFramesPerBuffer * 2 * kBufferCount;
    // The limit is 8192 samples, or 4096 stereo frames. The oldest sound is dropped, and as both
    // sizes are even, left and right stay paired.
    if (_pending.size() > maxPending) {
        const size_t excess = _pending.size() - maxPending;
        _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(excess));
        _framesDropped += static_cast<long long>(excess / 2);
    }
    KeepPlaying();
}

void OpenALOutput::ReclaimProcessed() {
    ALint processed = 0;
    alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(_source, 1, &buffer);
        // On an error the buffer name is not valid, so nothing is returned to the free list.
        if (alGetError() != AL_NO_ERROR) break;
        _freeBuffers.push_back(buffer);
        --_queuedBuffers;
    }
}

void OpenALOutput::QueueBuffer(unsigned buffer, int sampleRate) {
    const size_t samples = kFramesPerBuffer * 2;
    _chunk.assign(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(samples));
    _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(samples));
    alBufferData(buffer, AL_FORMAT_STEREO16, _chunk.data(), static_cast<ALsizei>(samples * sizeof(int16_t)),
                 sampleRate);
    ALuint name = buffer;
    alSourceQueueBuffers(_source, 1, &name);
    // The buffer stays usable but its chunk is lost. Since the chunk has already left the pending
    // queue, the caller's loop still comes to an end.
    if (alGetError() != AL_NO_ERROR) {
        _freeBuffers.push_back(buffer);
        _framesDropped += static_cast<long long>(kFramesPerBuffer);
        return;
    }
    ++_queuedBuffers;
    _framesQueued += static_cast<long long>(kFramesPerBuffer);
}

// Write calls this after reclaiming and queuing, so buffers found already played no longer count
// towards the prebuffer.
void OpenALOutput::KeepPlaying() {
    ALint sourceState = 0;
    alGetSourcei(_source, AL_SOURCE_STATE, &sourceState);
    // A source that ran dry stops by itself; it resumes once the ring has some sound again.
    if (sourceState != AL_PLAYING && _queuedBuffers >= kPrebufferCount) alSourcePlay(_source);
}

}  // namespace engine
