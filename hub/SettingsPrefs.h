#pragma once

#include <span>
#include <string_view>

namespace Vantor {

// The settings screen's choices in the preference store, one row per key: its default and the
// whole values it may hold. Volumes are kept in hundredths (the store holds integers only). A
// stored value outside its row (a damaged or hand-edited file) reads as the default, which is
// written back with a warning naming the key: it is reported once and never crashes the game.
class SettingsPrefs {
public:
    struct Row {
        std::string_view key;
        int defaultValue;
        int low;
        int high;
    };

    static constexpr int kFullVolume = 100;

    // Every key of the settings screen outside the steering choices (ControlsPrefs).
    static std::span<const Row> Rows();
    // The row of a key, or null for a key that is not a setting.
    static const Row* Find(std::string_view key);

    // The stored value when it lies in the row, else the default (see above).
    static int Get(std::string_view key);
    static bool IsOn(std::string_view key) { return Get(key) == 1; }
    // A volume key as a gain from 0 to 1.
    static float Volume(std::string_view key);
    // Clamped to the row, written and flushed at once.
    static void Set(std::string_view key, int value);
};

}  // namespace Vantor
