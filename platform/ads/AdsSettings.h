#pragma once

#include <string>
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

    // Reads a JSON object whose keys are the field names above; absent keys keep their
    // value. On a missing or malformed file the settings stay as they were, the problem is
    // logged and false is returned.
    bool LoadFromFile(const std::string& path);
};

}  // namespace engine
