/*
 * Streams float audio into a WAV file whose sizes are unknown until the end. Open writes a header
 * with zero sizes to reserve its 44 bytes, Write appends converted samples and counts frames, and
 * Close seeks back to overwrite the header with the real sizes. All header fields and samples go
 * through the Put helpers, so the bytes are little-endian on any host.
 */
#include "platform/audio/AudioCapture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

void PutU16(std::vector<unsigned char>& out, uint32_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xff));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}
void PutU32(std::vector<unsigned char>& out, uint32_t v) {
    PutU16(out, v & 0xffff);
    PutU16(out, v >> 16);
}
// `tag` must hold at least four characters; the terminator is not written.
void PutTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

AudioCapture::~AudioCapture() {
    Close();
}

bool AudioCapture::Open(const std::string& path, int channels, int sampleRate) {
    // Finishes a capture still in progress, so its header is completed before the handle is
    // replaced.
    Close();
    _file = std::fopen(path.c_str(), "wb");
    if (!_file) return false;
    _path = path;
    _channels = std::max(1, channels);
    _sampleRate = std::max(1, sampleRate);
    _frames = 0;
    WriteHeader(0);
    return true;
}

void AudioCapture::Write(const float* interleaved, size_t frames) {
    // `interleaved` must hold frames times _channels values, using the channel count given to
    // Open.
    if (!_file || frames == 0) return;
    const size_t count = frames * static_cast<size_t>(_channels);
    std::vector<unsigned char> bytes;
    bytes.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        const float clamped = std::clamp(interleaved[i], -1.0f, 1.0f);
        // The scale is symmetric, so -1 becomes -32767 and 1 becomes 32767; 0.5 gives 16383.5,
        // which rounds to 16384. Without the clamp, louder samples would not fit in 16 bits.
        const auto value = static_cast<int16_t>(std::lround(clamped * 32767.0f));
        PutU16(bytes, static_cast<uint16_t>(value));
    }
    std::fwrite(bytes.data(), 1, bytes.size(), _file);
    _frames += frames;
}

void AudioCapture::Close() {
    if (!_file) return;
    const size_t dataBytes = _frames * static_cast<size_t>(_channels) * 2;
    std::fseek(_file, 0, SEEK_SET);
    // The cap leaves room for the 36 header bytes added to the RIFF size, which would otherwise
    // wrap past 32 bits. 100 stereo frames give 400 data bytes and a RIFF size of 436.
    WriteHeader(static_cast<uint32_t>(std::min<size_t>(dataBytes, 0xffffffffu - 36)));
    std::fclose(_file);
    _file = nullptr;
}

void AudioCapture::WriteHeader(uint32_t dataBytes) {
    const uint32_t channels = static_cast<uint32_t>(_channels);
    const uint32_t rate = static_cast<uint32_t>(_sampleRate);
    std::vector<unsigned char> header;
    header.reserve(44);
    PutTag(header, "RIFF");
    // Counts everything after this field: the remaining 36 header bytes plus the samples.
    PutU32(header, 36 + dataBytes);
    PutTag(header, "WAVE");
    PutTag(header, "fmt ");
    PutU32(header, 16);  // size of the PCM format block
    PutU16(header, 1);   // PCM
    PutU16(header, channels);
    PutU32(header, rate);
    PutU32(header, rate * channels * 2);  // bytes per second
    PutU16(header, channels * 2);         // bytes per frame
    PutU16(header, 16);                   // bits per sample
    PutTag(header, "data");
    PutU32(header, dataBytes);
    std::fwrite(header.data(), 1, header.size(), _file);
}

}  // namespace engine
