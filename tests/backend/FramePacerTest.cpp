#include "platform/backend/glfw/FramePacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr double kPeriod = 1.0 / 60.0;

TEST(FramePacerTest, RatesOfZeroOrBelowMeanTheDefault) {
    EXPECT_DOUBLE_EQ(FramePacer(30.0).period(), 1.0 / 30.0);
    EXPECT_DOUBLE_EQ(FramePacer(0.0).period(), kPeriod);
    EXPECT_DOUBLE_EQ(FramePacer(-1.0).period(), kPeriod);
    FramePacer pacer(60.0);
    pacer.SetTargetFrameRate(120.0);
    EXPECT_DOUBLE_EQ(pacer.period(), 1.0 / 120.0);
}

TEST(FramePacerTest, QuickFramesWaitForTheirSlotOnAFixedSchedule) {
    FramePacer pacer(60.0);
    pacer.Start(10.0);
    // Each frame takes 4 ms; starts fall on 10 + k/60 exactly, so waits do not accumulate error.
    double start = 10.0;
    for (int frame = 1; frame <= 120; ++frame) {
        const double wait = pacer.WaitAfterFrame(start + 0.004);
        EXPECT_NEAR(wait, kPeriod - 0.004, 1e-9) << "frame " << frame;
        start = start + 0.004 + wait;
        EXPECT_NEAR(start, 10.0 + frame * kPeriod, 1e-9);
    }
}

TEST(FramePacerTest, ASlightlyLateFrameIsMadeUpByTheNextOnes) {
    FramePacer pacer(60.0);
    pacer.Start(0.0);
    // The first frame overruns its slot by 5 ms: no wait, and the next slot stays where it was.
    EXPECT_DOUBLE_EQ(pacer.WaitAfterFrame(kPeriod + 0.005), 0.0);
    EXPECT_NEAR(pacer.WaitAfterFrame(kPeriod + 0.006), kPeriod - 0.006, 1e-9);
}

TEST(FramePacerTest, AFrameAWholePeriodLateRestartsTheSchedule) {
    FramePacer pacer(60.0);
    pacer.Start(0.0);
    // A stall of half a second: hurrying through thirty frames to catch up would be worse.
    EXPECT_DOUBLE_EQ(pacer.WaitAfterFrame(0.5), 0.0);
    EXPECT_NEAR(pacer.WaitAfterFrame(0.501), kPeriod - 0.001, 1e-9);
}

TEST(FramePacerTest, FrameDeltaIsTheRealGapHeldToItsLimits) {
    EXPECT_FLOAT_EQ(FramePacer::FrameDelta(1.0, 1.0 + kPeriod), static_cast<float>(kPeriod));
    EXPECT_FLOAT_EQ(FramePacer::FrameDelta(1.0, 1.0), 0.0f);
    EXPECT_FLOAT_EQ(FramePacer::FrameDelta(2.0, 1.0), 0.0f);  // a clock that stepped back
    EXPECT_FLOAT_EQ(FramePacer::FrameDelta(0.0, 3.0), FramePacer::kMaxFrameDelta);
}

}  // namespace
}  // namespace engine
