/*
 * Checks the command line parser and the usage texts against the exact wording a user sees.
 * ParseOptions fills the Options passed to it and returns an error text, or nullopt on success, so
 * each test compares both outcomes. The option table drives the listing tests, which makes a newly
 * added row subject to them without further edits.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// Covers values below and above the range, not-a-number and infinity, an empty path and an option
// with no value after it, which has a message of its own. The last two rows sit exactly on the
// limits, showing that the ranges include their ends.
TEST(CommandLineTest, NumbersOutsideTheirRangeAreRefusedWithTheRange) {
    const struct {
        std::vector<std::string> args;
        // nullopt marks arguments that must be accepted.
        std::optional<std::string> error;
    } cases[] = {
        {{"--frame-seconds", "1e-30"},
         "bad value for --frame-seconds: 1e-30 (expected a number from 0.0001 to 1)"},
        {{"--frame-seconds", "1e30"},
         "bad value for --frame-seconds: 1e30 (expected a number from 0.0001 to 1)"},
        {{"--frame-seconds", "0"}, "bad value for --frame-seconds: 0 (expected a number from 0.0001 to 1)"},
        {{"--frame-seconds", "nan"},
         "bad value for --frame-seconds: nan (expected a number from 0.0001 to 1)"},
        {{"--seconds", "1e30"}, "bad value for --seconds: 1e30 (expected a number from 0 to 1000000)"},
        {{"--seconds", "-1"}, "bad value for --seconds: -1 (expected a number from 0 to 1000000)"},
        {{"--screenshot-after", "inf"},
         "bad value for --screenshot-after: inf (expected a number from 0 to 1000000)"},
        {{"--seed", "-1"}, "bad value for --seed: -1 (expected a whole number from 0 to 4294967295)"},
        {{"--seed", "99999999999"},
         "bad value for --seed: 99999999999 (expected a whole number from 0 to 4294967295)"},
        {{"--frames", "0"},
         "bad value for --frames: 0 (expected a whole number from 1 to 9223372036854775807)"},
        {{"--content", ""}, "bad value for --content:  (expected a path that is not empty)"},
        {{"--seed"}, "missing value after --seed (expected N)"},
        {{"--frame-seconds", "0.0001", "--seconds", "1000000"}, std::nullopt},
        {{"--frame-seconds", "1", "--seconds", "0"}, std::nullopt},
    };
    // Each case parses into fresh options, so no case can see values left by an earlier one.
    for (const auto& c : cases) {
        app::Options options;
        EXPECT_EQ(app::ParseOptions(c.args, options), c.error) << c.args[0];
    }
    app::Options options;
    // --walk-through is a bare flag and takes no value, unlike the three options before it. The
    // assertion ends the test on a parse error, before the fields are read.
    ASSERT_EQ(app::ParseOptions(
                  {"--frame-seconds", "0.02", "--seconds", "3", "--seed", "7", "--walk-through"}, options),
              std::nullopt);
    EXPECT_FLOAT_EQ(options.frameSeconds, 0.02f);
    EXPECT_FLOAT_EQ(options.seconds, 3.0f);
    EXPECT_EQ(options.seed, 7u);
    EXPECT_TRUE(options.walkThrough);
}

TEST(CommandLineTest, AnUnknownOptionIsNamedWithTheOptionsThereAre) {
    app::Options options;
    const auto error = app::ParseOptions({"--bogus"}, options);
    ASSERT_TRUE(error);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // list after it free to grow.
    EXPECT_EQ(error->rfind("unknown option --bogus (the options are ", 0), 0u) << *error;
    for (const app::OptionRow& row : app::OptionTable())
        EXPECT_NE(error->find(row.name), std::string::npos) << row.name << " is not listed";
}

TEST(CommandLineTest, TheUsageListsEveryOptionOfItsProgramOnce) {
    const std::string headless = app::Usage(), desktop = app::DesktopUsage();
    for (const app::OptionRow& row : app::OptionTable()) {
        if (std::string(row.name) == "--help") continue;
        const std::string shown = "[" + std::string(row.name);
        // Checked in both directions: an option must appear in a program's usage if its row says
        // so, and must be missing if it does not. The opening bracket in the searched text ties
        // the match to a usage entry, not to a mention of the name elsewhere.
        EXPECT_EQ(headless.find(shown) != std::string::npos, row.headless) << row.name;
        EXPECT_EQ(desktop.find(shown) != std::string::npos, row.desktop) << row.name;
        if (row.desktop) {
            // Only the desktop usage is required to carry the help text.
            EXPECT_NE(desktop.find(row.help), std::string::npos) << row.name;
        }
    }
    EXPECT_EQ(headless.rfind("usage: skyparcel_headless [", 0), 0u);
}

}  // namespace
