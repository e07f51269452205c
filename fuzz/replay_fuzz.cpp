// Random bytes as a replay file: never a crash, and never a reservation the bytes do not pay
// for; a refusal says why, and what is accepted reads back the same once written again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/replay/ReplayCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    const auto replay =
        engine::ReplayCodec::Decode(std::string_view(reinterpret_cast<const char*>(data), size), problem);
    if (!replay) {
        if (problem.empty()) std::abort();
        return 0;
    }
    const auto again = engine::ReplayCodec::Decode(engine::ReplayCodec::Encode(*replay), problem);
    if (!again || !(*again == *replay)) std::abort();
    return 0;
}
