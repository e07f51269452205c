// Random bytes as the local leaderboard: never a crash; a refusal says why, and what loads has
// percentages from 0 to 100.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/gameservices/LocalLeaderboard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LocalLeaderboard::Boards boards;
    engine::LocalLeaderboard::Achievements achievements;
    std::string problem;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!engine::LocalLeaderboard::Parse(text, boards, achievements, problem)) {
        if (problem.empty()) std::abort();
        return 0;
    }
    for (const auto& [id, value] : achievements)
        if (!(value >= 0.0 && value <= 100.0)) std::abort();
    return 0;
}
