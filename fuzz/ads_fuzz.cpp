// Random bytes as the ads settings: never a crash, and what loads is finite and in range.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/ads/AdsSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::AdsSettings settings;
    std::string problem;
    if (!settings.Parse(std::string(reinterpret_cast<const char*>(data), size), problem)) {
        // A refused input is a normal outcome only when a reason comes with it; abort makes the
        // fuzzer report the input as a crash.
        if (problem.empty()) std::abort();
        return 0;
    }
    auto inRange = [](double value, double high) {
        // isfinite turns away NaN and the infinities. Both ends of the range are allowed, so 0 and
        // the limit itself pass.
        return std::isfinite(value) && value >= 0 && value <= high;
    };
    if (!inRange(settings.houseFillSeconds, engine::AdsSettings::kMaxSeconds) ||
        !inRange(settings.houseVideoSeconds, engine::AdsSettings::kMaxSeconds) ||
        !inRange(settings.houseRewardAmount, engine::AdsSettings::kMaxReward) ||
        settings.videoPlacements.size() > engine::AdsSettings::kMaxPlacements)
        std::abort();
    return 0;
}
