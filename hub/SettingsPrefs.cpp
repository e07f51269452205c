/*
 * Reads and writes settings as whole numbers checked against one table of defaults and bounds.
 * Both directions look the key up first, so a key without a row is logged and never reaches the
 * store. Reading replaces a value outside its row, while writing pulls it to the nearest bound.
 */
#include "hub/SettingsPrefs.h"

#include <algorithm>
#include <array>
#include <string>

#include "hub/PreferenceKeys.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderQuality.h"

namespace Vantor {

using engine::PlayerPrefs;

std::span<const SettingsPrefs::Row> SettingsPrefs::Rows() {
    // Off is 0 and on is 1 for every switch; the graphics quality is a rung of the ladder or -1
    // for the automatic choice.
    static const std::array<Row, 11> kRows = {{
        {prefkeys::kMusicVolume, kFullVolume, 0, kFullVolume},
        {prefkeys::kEffectsVolume, kFullVolume, 0, kFullVolume},
        {prefkeys::kStickSide, 0, 0, 1},
        {prefkeys::kGraphicsQuality, -1, -1, engine::RenderQuality::RungCount() - 1},
        {prefkeys::kFullscreen, 0, 0, 1},
        {prefkeys::kVSync, 1, 0, 1},
        {prefkeys::kColorBlindScheme, 0, 0, 1},
        {prefkeys::kReducedMotion, 0, 0, 1},
        {prefkeys::kCaptions, 0, 0, 1},
        {prefkeys::kLargeText, 0, 0, 1},
        {prefkeys::kGhostEnabled, 1, 0, 1},
    }};
    // The span only points at the array, so the array must be static; a local one would be gone
    // once the caller reads it.
    return kRows;
}

const SettingsPrefs::Row* SettingsPrefs::Find(std::string_view key) {
    for (const Row& row : Rows()) {
        if (row.key == key) return &row;
    }
    return nullptr;
}

int SettingsPrefs::Get(std::string_view key) {
    const Row* row = Find(key);
    if (!row) {
        engine::Log::Error(std::string(key) + " is no setting");
        return 0;
    }
    const std::string name(key);
    // A key never saved gives its default silently and is not written.
    if (!PlayerPrefs::HasKey(name)) return row->defaultValue;
    const int stored = PlayerPrefs::GetInt(name, row->defaultValue);
    if (stored >= row->low && stored <= row->high) return stored;
    engine::Log::Warning(name + ": stored value " + std::to_string(stored) + " is not in " +
                         std::to_string(row->low) + ".." + std::to_string(row->high) +
                         ", using the default " + std::to_string(row->defaultValue));
    // The next read finds this value within the row, so the warning does not repeat.
    PlayerPrefs::SetInt(name, row->defaultValue);
    return row->defaultValue;
}

float SettingsPrefs::Volume(std::string_view key) {
    // Both sides become floats before the division: 80 gives 0.8, where whole numbers would give
    // 0.
    return static_cast<float>(Get(key)) / static_cast<float>(kFullVolume);
}

void SettingsPrefs::Set(std::string_view key, int value) {
    const Row* row = Find(key);
    if (!row) {
        engine::Log::Error(std::string(key) + " is no setting");
        return;
    }
    // For a volume, 130 is stored as 100 and -5 as 0.
    PlayerPrefs::SetInt(std::string(key), std::clamp(value, row->low, row->high));
    PlayerPrefs::Save();
}

}  // namespace Vantor
