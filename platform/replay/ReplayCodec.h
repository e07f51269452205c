#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/replay/Replay.h"

namespace engine {

// The replay file: a magic header, the format version, the length of the body, the body and a
// CRC-32 of all that precedes it (the layout is described in docs/replays.md). Reading is
// strict: a file that is not a replay, is cut short, too large, damaged or of a version this
// game cannot fly is refused with a sentence saying which of these it is, never half-read.
class ReplayCodec {
public:
    static constexpr char kMagic[8] = {'S', 'K', 'Y', 'R', 'P', 'L', 'Y', '\x1a'};
    // The version written, and the oldest one this game still flies.
    static constexpr std::uint16_t kFormatVersion = 1;
    static constexpr std::uint16_t kOldestFlyableVersion = 1;
    // Ten hours of frames at 60 per second is more than any run; a larger file is no replay.
    static constexpr std::size_t kMaxBytes = 16u << 20;
    static constexpr std::uint32_t kMaxFrames = 60u * 60u * 60u * 10u;
    static constexpr std::size_t kMaxTouches = 16;
    static constexpr std::size_t kMaxPointerEvents = 256;
    static constexpr std::size_t kMaxSettings = 64;
    static constexpr std::size_t kMaxPresent = 4096;
    static constexpr std::size_t kMaxText = 64;

    static std::string Encode(const Replay& replay);
    // Nothing, with the problem in `problem`, when `bytes` is not a whole replay.
    static std::optional<Replay> Decode(std::string_view bytes, std::string& problem);

    // Reading and writing files; every problem names the file.
    static std::optional<Replay> ReadFile(const std::string& path, std::string& problem);
    static bool WriteFile(const std::string& path, const Replay& replay, std::string& problem);

    static std::uint32_t Crc32(std::string_view bytes);
};

}  // namespace engine
