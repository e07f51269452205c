#include "platform/core/FrameCallbackPacer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::FrameCallbackPacer;

// Callbacks at a display's rate for one second, each `jitterMs` late on every other tick (the
// browser's main thread was busy); how many of them step the game.
int StepsInASecond(double displayHz, double targetFps, double jitterMs) {
    FrameCallbackPacer pacer;
    pacer.SetTargetFrameRate(targetFps);
    int steps = 0;
    const int ticks = static_cast<int>(std::lround(displayHz));
    for (int tick = 0; tick < ticks; ++tick) {
        const double late = tick % 2 == 1 ? jitterMs / 1000.0 : 0.0;
        if (pacer.Due(100.0 + tick / displayHz + late)) ++steps;
    }
    return steps;
}

TEST(FrameCallbackPacer, StepsAtTheAskedRateWhateverTheDisplayAndItsJitter) {
    struct Case {
        double displayHz, targetFps, jitterMs;
        int steps;
    } cases[] = {
        {60, 60, 0, 60},
        // Late by 3 ms, then on time: 13.7 ms apart, and still its own frame.
        {60, 60, 3, 60},
        {120, 60, 0, 60},
        {120, 60, 2, 60},
        {144, 60, 0, 60},
        {60, 30, 3, 30},
        // A display slower than the rate asked: every callback steps.
        {40, 60, 0, 40},
        {60, 0, 3, 60},
    };
    for (const Case& c : cases) {
        const int steps = StepsInASecond(c.displayHz, c.targetFps, c.jitterMs);
        EXPECT_NEAR(steps, c.steps, 1)
            << c.displayHz << " Hz display, " << c.targetFps << " fps asked, " << c.jitterMs << " ms jitter";
    }
}

TEST(FrameCallbackPacer, AfterAStallTheScheduleStartsAgainInsteadOfHurrying) {
    FrameCallbackPacer pacer;
    pacer.SetTargetFrameRate(60.0);
    const double tick = 1.0 / 120.0;
    ASSERT_TRUE(pacer.Due(0.0));
    // Half a second without callbacks, then a 120 Hz display again: one step a frame, not a
    // step at every callback to make up the missed frames.
    int steps = 0;
    for (int i = 0; i < 24; ++i) steps += pacer.Due(0.5 + i * tick) ? 1 : 0;
    EXPECT_NEAR(steps, 12, 1);

    pacer.Restart();
    EXPECT_TRUE(pacer.Due(0.5 + 24 * tick + 0.001));
}

}  // namespace
