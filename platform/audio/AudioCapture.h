#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

// Writes a stream to a 16-bit PCM WAV file. The header's sizes are filled in on Close, which the
// destructor also does, so an interrupted capture still leaves a readable file up to its last block.
class AudioCapture {
public:
    AudioCapture() = default;
    ~AudioCapture();
    AudioCapture(const AudioCapture&) = delete;
    AudioCapture& operator=(const AudioCapture&) = delete;

    bool Open(const std::string& path, int channels, int sampleRate);
    // Samples are clamped to [-1, 1] before conversion.
    void Write(const float* interleaved, size_t frames);
    void Close();

    bool isOpen() const { return _file != nullptr; }
    const std::string& path() const { return _path; }
    size_t framesWritten() const { return _frames; }

private:
    void WriteHeader(uint32_t dataBytes);

    std::FILE* _file = nullptr;
    std::string _path;
    int _channels = 2;
    int _sampleRate = 48000;
    size_t _frames = 0;
};

}  // namespace engine
