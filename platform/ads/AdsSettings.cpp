#include "platform/ads/AdsSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace engine {

bool AdsSettings::LoadFromFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Error("Ads settings: cannot open " + path);
        return false;
    }
    AdsSettings read = *this;
    try {
        const nlohmann::json json = nlohmann::json::parse(in);
        if (!json.is_object()) {
            Log::Error("Ads settings: " + path + " does not hold an object");
            return false;
        }
        auto take = [&json](const char* key, auto& field) {
            if (json.contains(key)) json.at(key).get_to(field);
        };
        take("rewardedAdUnitId", read.rewardedAdUnitId);
        take("videoGameId", read.videoGameId);
        take("videoPlacements", read.videoPlacements);
        take("houseFillSeconds", read.houseFillSeconds);
        take("houseVideoSeconds", read.houseVideoSeconds);
        take("houseRewardType", read.houseRewardType);
        take("houseRewardAmount", read.houseRewardAmount);
    } catch (const nlohmann::json::exception& error) {
        Log::Error("Ads settings: " + path + ": " + error.what());
        return false;
    }
    *this = read;
    return true;
}

}  // namespace engine
