/*
 * Fills the advertising settings from JSON text or a file, all or nothing. The file loader hands
 * its text to the parser, which writes the recognised keys into a copy of the current settings and
 * assigns the copy back only after the last check has passed. The small readers report a bad value
 * by throwing a local type, which the parser catches and turns into the problem text. Keys that no
 * reader asks for are ignored.
 */
#include "platform/ads/AdsSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/DataFile.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

struct Refused {
    std::string problem;
};

// A missing key leaves out untouched, but a JSON null counts as present and is refused because it
// is not a string.
void ReadText(const json& object, const char* key, std::string& out) {
    const auto it = object.find(key);
    if (it == object.end()) return;
    if (!it->is_string()) throw Refused{std::string(key) + ": expected a text"};
    out = it->get<std::string>();
}

// Finite and within [low, high]: a float field takes nothing it cannot hold.
double ReadNumber(const json& object, const char* key, double low, double high, double current) {
    const auto it = object.find(key);
    if (it == object.end()) return current;
    // A value that is not a number becomes NAN, so the finite check refuses it with the same
    // message as a number out of range.
    const double value = it->is_number() ? it->get<double>() : NAN;
    // Both ends are allowed: with a range of 0 to 3600, 3600 passes and 3600.5 is refused.
    if (!std::isfinite(value) || value < low || value > high) {
        throw Refused{std::string(key) + ": expected a number from " + FloatText(static_cast<float>(low)) +
                      " to " + FloatText(static_cast<float>(high))};
    }
    return value;
}

}  // namespace

bool AdsSettings::Parse(std::string_view text, std::string& problem) {
    const auto parsed = ParseJson(text, problem);
    if (!parsed) return false;
    const json& object = *parsed;
    if (!object.is_object()) {
        problem = "does not hold an object";
        return false;
    }
    AdsSettings read = *this;
    try {
        ReadText(object, "rewardedAdUnitId", read.rewardedAdUnitId);
        ReadText(object, "videoGameId", read.videoGameId);
        if (const auto it = object.find("videoPlacements"); it != object.end()) {
            if (!it->is_array() || it->size() > kMaxPlacements)
                throw Refused{"videoPlacements: expected a list of at most " +
                              std::to_string(kMaxPlacements) + " texts"};
            // The list in the file replaces the old one instead of adding to it, so an empty list
            // removes any earlier restriction.
            read.videoPlacements.clear();
            for (const json& placement : *it) {
                if (!placement.is_string()) throw Refused{"videoPlacements: expected a list of texts"};
                read.videoPlacements.push_back(placement.get<std::string>());
            }
        }
        read.houseFillSeconds =
            static_cast<float>(ReadNumber(object, "houseFillSeconds", 0.0, kMaxSeconds, houseFillSeconds));
        read.houseVideoSeconds =
            static_cast<float>(ReadNumber(object, "houseVideoSeconds", 0.0, kMaxSeconds, houseVideoSeconds));
        ReadText(object, "houseRewardType", read.houseRewardType);
        read.houseRewardAmount = ReadNumber(object, "houseRewardAmount", 0.0, kMaxReward, houseRewardAmount);
    } catch (const Refused& refused) {
        problem = refused.problem;
        return false;
    }
    *this = read;
    return true;
}

bool AdsSettings::LoadFromFile(const std::string& path) {
    const FileText file = ReadRegularFile(path);
    std::string problem = file.problem;
    if (file.status == FileStatus::Ok && Parse(file.text, problem)) return true;
    Log::Error("Ads settings: " + path + ": " + problem);
    return false;
}

}  // namespace engine
