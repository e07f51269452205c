#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The advertising identifiers and the house network's behaviour. Identifiers belong to the
// game's accounts with the ad networks, so they come from configuration, never from code.
struct AdsSettings {
    std::string rewardedAdUnitId;              // primary SDK's rewarded ad unit
    std::string videoGameId;                   // second video SDK's game id
    std::vector<std::string> videoPlacements;  // placements the house video network serves; empty = any
    float houseFillSeconds = 0.5f;             // simulated time for an ad to arrive
    float houseVideoSeconds = 5.0f;            // length of a house "video"
    std::string houseRewardType = "Reward";
    double houseRewardAmount = 1.0;

    // The limits of a settings file: durations and the reward are finite and never negative.
    static constexpr double kMaxSeconds = 3600.0;
    static constexpr double kMaxReward = 1e9;
    static constexpr std::size_t kMaxPlacements = 64;

    // Reads a JSON object whose keys are the field names above; absent keys keep their
    // value. On any problem the settings stay as they were and false is returned with the
    // problem ("houseVideoSeconds: expected a number from 0 to 3600").
    bool Parse(std::string_view text, std::string& problem);
    // Parse on the content of a file; a problem is logged with the path.
    bool LoadFromFile(const std::string& path);
};

}  // namespace engine
