/*
 * Reads saved scores, stars and counters through one helper that forces each number into its
 * range. The total adds level scores bounded in this way, and nothing here writes to the store.
 */
#include "hub/StoredProgress.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "hub/MainManager.h"
#include "hub/PreferenceKeys.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Vantor {
namespace {

int ReadBounded(const std::string& key, int high) {
    // A key never saved reads as 0, which is in range and logs nothing.
    const int value = engine::PlayerPrefs::GetInt(key, 0);
    const int bounded = std::clamp(value, 0, high);
    if (bounded != value) {
        engine::Log::Warning("Saved " + key + " = " + std::to_string(value) + " is outside 0 to " +
                             std::to_string(high) + "; read as " + std::to_string(bounded));
    }
    return bounded;
}

}  // namespace

int StoredProgress::LevelScore(int levelIndex) {
    return ReadBounded(prefkeys::ForLevel(prefkeys::kLevelScore, levelIndex), kMaxLevelScore);
}

int StoredProgress::LevelStars(int levelIndex) {
    return ReadBounded(prefkeys::ForLevel(prefkeys::kLevelStars, levelIndex), kMaxStars);
}

int StoredProgress::Counter(std::string_view key) {
    return ReadBounded(std::string(key), kMaxCounter);
}

int StoredProgress::TotalScore() {
    // Each term is bounded, so no sum of them can overflow; the wide sum and the clamp keep it
    // so should the bounds ever grow.
    std::int64_t total = 0;
    // Asking for the total must not create a hub; without one the sum is 0.
    const MainManager* hub = MainManager::Existing();
    const int levels = hub ? hub->iLevelCount : 0;
    for (int i = 0; i < levels; ++i) total += LevelScore(i);
    return static_cast<int>(std::min<std::int64_t>(total, INT32_MAX));
}

int StoredProgress::CountOneMore(int counter) {
    // The limit is tested before adding, so even the largest int cannot overflow. A negative
    // counter restarts from 0: -5 becomes 1.
    return counter >= kMaxCounter ? kMaxCounter : std::max(counter, 0) + 1;
}

}  // namespace Vantor
