/*
 * Checks how integer settings are read through SettingsPrefs on top of the process-wide
 * PlayerPrefs. Each parameter row stores a value under a key, or leaves the key absent, then reads
 * the setting twice: once for the value, and once more to see that a bad value is reported a
 * single time. The expected warning is rebuilt from the row that Find returns, so its text follows
 * the table of ranges and defaults. A separate test walks that table itself and needs no engine
 * fixture.
 */
#include "hub/SettingsPrefs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/EngineFixture.h"

namespace {

using Vantor::SettingsPrefs;

struct StoredCase {
    const char* name;
    const char* key;
    std::optional<int> stored;  // nothing: the key is absent
    int read;
    // True only for a stored value outside the row's range; an absent key falls back to the
    // default in silence.
    bool warns;
};

class SettingsPrefsTest : public testsupport::EngineTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(SettingsPrefsTest, ReadsTheStoredValueOrFallsBackToTheDefault) {
    const StoredCase& c = GetParam();
    if (c.stored) engine::PlayerPrefs::SetInt(c.key, *c.stored);
    EXPECT_EQ(SettingsPrefs::Get(c.key), c.read);
    const SettingsPrefs::Row* row = SettingsPrefs::Find(c.key);
    ASSERT_NE(row, nullptr);
    // Example: EffectsVolume stored as 101 reads as 100 and must log this line exactly once. For
    // an absent key the 0 is only a filler, since the line is then expected zero times.
    const std::string line = std::string(c.key) + ": stored value " + std::to_string(c.stored.value_or(0)) +
                             " is not in " + std::to_string(row->low) + ".." + std::to_string(row->high) +
                             ", using the default " + std::to_string(row->defaultValue);
    // A damaged value is put right once: the second read says nothing more.
    EXPECT_EQ(SettingsPrefs::Get(c.key), c.read);
    EXPECT_EQ(log().Count(line), c.warns ? 1 : 0) << line;
}

INSTANTIATE_TEST_SUITE_P(Keys, SettingsPrefsTest,
                         ::testing::Values(StoredCase{"FreshMusic", "MusicVolume", {}, 100, false},
                                           StoredCase{"QuietMusic", "MusicVolume", 30, 30, false},
                                           StoredCase{"SilentEffects", "EffectsVolume", 0, 0, false},
                                           StoredCase{"TooLoud", "EffectsVolume", 101, 100, true},
                                           StoredCase{"NegativeVolume", "MusicVolume", -5, 100, true},
                                           StoredCase{"AutomaticQuality", "GraphicsQuality", -1, -1, false},
                                           StoredCase{"LowestRung", "GraphicsQuality", 9, 9, false},
                                           StoredCase{"NoSuchRung", "GraphicsQuality", 10, -1, true},
                                           StoredCase{"GhostByDefault", "GhostEnabled", {}, 1, false},
                                           StoredCase{"GhostSwitchedOff", "GhostEnabled", 0, 0, false},
                                           StoredCase{"SwitchOfTwo", "Captions", 2, 0, true},
                                           StoredCase{"StickOnTheRight", "StickSide", 1, 1, false},
                                           StoredCase{"VSyncByDefault", "VSync", {}, 1, false}),
                         [](const auto& info) { return info.param.name; });

TEST(SettingsPrefsRows, EveryKeyHasOneRowWithItsDefaultInRange) {
    for (const SettingsPrefs::Row& row : SettingsPrefs::Rows()) {
        // Comparing addresses catches a repeated key: Find can return only one of the two rows, so
        // the check fails for the other.
        EXPECT_EQ(SettingsPrefs::Find(row.key), &row) << row.key;
        EXPECT_LE(row.low, row.defaultValue) << row.key;
        EXPECT_LE(row.defaultValue, row.high) << row.key;
    }
    EXPECT_EQ(SettingsPrefs::Find("NotASetting"), nullptr);
}

}  // namespace
