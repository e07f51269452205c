/*
 * Checks that numeric options outside their range are refused with an exact message, and that
 * values within it are accepted and stored.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// The limits themselves are valid, as the last two cases show. The nan case matters because each
// ordered comparison with nan is false, so a check written as "below the minimum or above the
// maximum" would let it through.
TEST(CommandLineTest, NumbersOutsideTheirRangeAreRefusedWithTheRange) {
    const struct {
        std::vector<std::string> args;
        std::optional<std::string> error;
    } cases[] = {
        {{"--frame-seconds", "1e-30"}, "bad value for --frame-seconds: 1e-30 (expected from 0.0001 to 1)"},
        {{"--frame-seconds", "1e30"}, "bad value for --frame-seconds: 1e30 (expected from 0.0001 to 1)"},
        {{"--frame-seconds", "0"}, "bad value for --frame-seconds: 0 (expected from 0.0001 to 1)"},
        {{"--frame-seconds", "nan"}, "bad value for --frame-seconds: nan (expected from 0.0001 to 1)"},
        {{"--seconds", "1e30"}, "bad value for --seconds: 1e30 (expected from 0 to 1000000)"},
        {{"--seconds", "-1"}, "bad value for --seconds: -1 (expected from 0 to 1000000)"},
        {{"--screenshot-after", "inf"}, "bad value for --screenshot-after: inf (expected from 0 to 1000000)"},
        {{"--seed", "-1"}, "bad value for --seed: -1"},
        {{"--frames", "0"}, "bad value for --frames: 0"},
        {{"--frame-seconds", "0.0001", "--seconds", "1000000"}, std::nullopt},
        {{"--frame-seconds", "1", "--seconds", "0"}, std::nullopt},
    };
    for (const auto& c : cases) {
        app::Options options;
        EXPECT_EQ(app::ParseOptions(c.args, options), c.error) << c.args[1];
    }
    // Fresh options keep values from the table's cases out of the check of what is stored.
    app::Options options;
    ASSERT_EQ(app::ParseOptions({"--frame-seconds", "0.02", "--seconds", "3"}, options), std::nullopt);
    EXPECT_FLOAT_EQ(options.frameSeconds, 0.02f);
    EXPECT_FLOAT_EQ(options.seconds, 3.0f);
}

}  // namespace
