// The quality ladder and the governor that walks it from the frames' intervals.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/RenderQuality.h"

namespace {

using engine::QualityGovernor;
using engine::RenderQuality;

// The clock, and every rung the governor moved to.
struct Clock {
    double now = 0.0;
    std::vector<int> rungs;
};

void Frames(QualityGovernor& governor, Clock& run, double intervalMs, double forMs) {
    for (double end = run.now + forMs; run.now < end;) {
        run.now += intervalMs;
        if (governor.OnFrame(run.now, intervalMs)) run.rungs.push_back(governor.rung());
    }
}

TEST(RenderQualityTest, EachRungCostsNoMoreThanTheOneAbove) {
    const RenderQuality best = RenderQuality::Rung(0);
    EXPECT_GT(best.msaaSamples, 0);
    EXPECT_TRUE(best.shadows && best.softShadows && best.bloom);
    EXPECT_EQ(best.sceneScale, 1.0f);
    for (int i = 1; i < RenderQuality::RungCount(); ++i) {
        const RenderQuality above = RenderQuality::Rung(i - 1), here = RenderQuality::Rung(i);
        const double pixels = here.sceneScale * here.sceneScale * here.pixelRatioCap * here.pixelRatioCap;
        const double pixelsAbove =
            above.sceneScale * above.sceneScale * above.pixelRatioCap * above.pixelRatioCap;
        EXPECT_LE(here.msaaSamples, above.msaaSamples) << i;
        EXPECT_LE(here.msaaSamples > 0 || here.postAntialias, above.msaaSamples > 0 || above.postAntialias)
            << i;
        EXPECT_LE(here.shadows, above.shadows) << i;
        EXPECT_LE(here.softShadows && here.shadows, above.softShadows && above.shadows) << i;
        EXPECT_LE(here.bloom, above.bloom) << i;
        EXPECT_LE(pixels, pixelsAbove) << i;
        EXPECT_NE(RenderQuality::Describe(i), RenderQuality::Describe(i - 1));
    }
    // Out of range asks for the nearest end.
    EXPECT_EQ(RenderQuality::Describe(-3), RenderQuality::Describe(0));
    EXPECT_EQ(RenderQuality::Describe(99), RenderQuality::Describe(RenderQuality::RungCount() - 1));
    // A software rasteriser smooths afterwards what the best rung asks to multisample.
    EXPECT_NE(RenderQuality::Describe(0).find("multisampling"), std::string::npos);
    EXPECT_EQ(RenderQuality::Describe(0, true).find("multisampling"), std::string::npos);
    EXPECT_NE(RenderQuality::Describe(0, true).find("edges smoothed after"), std::string::npos);
}

TEST(RenderQualityTest, SlowFramesStepDownARungAtATimeAndAHiccupDoesNot) {
    QualityGovernor governor;
    Clock run;
    Frames(governor, run, 16.7, 3000.0);
    Frames(governor, run, 50.0, 300.0);  // a hiccup: less than even the slowest frames must last
    Frames(governor, run, 16.7, 3000.0);
    EXPECT_TRUE(run.rungs.empty());

    Frames(governor, run, 33.3, 60000.0);
    // One rung per spell of slow frames, down to the last and no further.
    ASSERT_EQ(static_cast<int>(run.rungs.size()), RenderQuality::RungCount() - 1);
    for (size_t i = 0; i < run.rungs.size(); ++i) EXPECT_EQ(run.rungs[i], static_cast<int>(i) + 1);
}

TEST(RenderQualityTest, TheSlowerTheFramesTheSoonerTheyStepDown) {
    // Frames at a steady interval from a smooth start: not stepped down yet after the first
    // time, stepped down one rung by the second.
    struct Case {
        double intervalMs, notYetMs, byMs;
    };
    for (const Case& c : {Case{22.0, 1000.0, 2000.0}, Case{33.3, 400.0, 1000.0}, Case{50.0, 350.0, 700.0}}) {
        QualityGovernor governor;
        Clock run;
        Frames(governor, run, 16.7, 3000.0);
        Frames(governor, run, c.intervalMs, c.notYetMs);
        EXPECT_EQ(governor.rung(), 0) << c.intervalMs << " ms frames stepped down too soon";
        Frames(governor, run, c.intervalMs, c.byMs - c.notYetMs);
        EXPECT_EQ(run.rungs, std::vector<int>{1}) << c.intervalMs << " ms frames";
    }
}

TEST(RenderQualityTest, FramesWithTimeToSpareClimbOnTrialAndAFailedTrialWaitsTwiceAsLong) {
    QualityGovernor::Settings settings;
    settings.firstRung = 3;
    QualityGovernor governor(settings);
    Clock run;
    Frames(governor, run, 16.7, settings.climbAfterMs - 200.0);
    EXPECT_EQ(governor.rung(), 3);
    Frames(governor, run, 16.7, 400.0);
    EXPECT_EQ(governor.rung(), 2) << "climbed after keeping time";

    // Rung 2 is too much: back to 3, and rung 2 is not tried again before twice the wait.
    Frames(governor, run, 25.0, 800.0);
    EXPECT_EQ(governor.rung(), 3) << "a failed trial goes back after the shortest spell";
    Frames(governor, run, 16.7, 2.0 * settings.climbAfterMs - 300.0);
    EXPECT_EQ(governor.rung(), 3);
    Frames(governor, run, 16.7, 1500.0);
    EXPECT_EQ(governor.rung(), 2);
    // This time it holds, and after the trial the next rung up is tried at the usual wait.
    Frames(governor, run, 16.7, settings.climbAfterMs + 4500.0);
    EXPECT_EQ(governor.rung(), 1);
    EXPECT_EQ(run.rungs, (std::vector<int>{2, 3, 2, 1}));
}

TEST(RenderQualityTest, ARungOnTrialThatMissesTwoFramesGoesBackAtOnce) {
    QualityGovernor::Settings settings;
    settings.firstRung = 3;
    QualityGovernor governor(settings);
    Clock run;
    Frames(governor, run, 16.7, settings.climbAfterMs + 200.0);
    ASSERT_EQ(run.rungs, std::vector<int>{2});
    // Mostly on time, but two frames shown twice: the rung cannot keep up, and the player
    // should not sit through a spell of judder to find out.
    Frames(governor, run, 16.7, 500.0);
    Frames(governor, run, 33.4, 33.4);
    Frames(governor, run, 16.7, 300.0);
    EXPECT_EQ(run.rungs, std::vector<int>{2}) << "one missed frame is not yet a failed trial";
    Frames(governor, run, 33.4, 33.4);
    EXPECT_EQ(run.rungs, (std::vector<int>{2, 3}));
    // Once a rung has kept time through its trial, a missed frame or two is no reason to leave.
    Frames(governor, run, 16.7, 2.0 * settings.climbAfterMs + 4500.0);
    ASSERT_EQ(run.rungs, (std::vector<int>{2, 3, 2}));
    for (int i = 0; i < 3; ++i) {
        Frames(governor, run, 33.4, 33.4);
        Frames(governor, run, 16.7, 1000.0);
    }
    EXPECT_EQ(run.rungs, (std::vector<int>{2, 3, 2}));
}

TEST(RenderQualityTest, ARungIsNotJudgedByTheFramesItsChangeCost) {
    QualityGovernor governor;
    Clock run;
    Frames(governor, run, 16.7, 3000.0);
    while (run.rungs.empty() && run.now < 10000.0) Frames(governor, run, 33.3, 1.0);
    ASSERT_EQ(run.rungs, std::vector<int>{1});
    // The new rung's targets and shaders take the first frames; then it keeps time.
    Frames(governor, run, 200.0, 400.0);
    Frames(governor, run, 16.7, 3000.0);
    EXPECT_EQ(run.rungs, std::vector<int>{1});
}

TEST(RenderQualityTest, ARungWithMoreCanvasPixelsIsTriedLessEagerly) {
    int fewerPixels = 1;
    while (RenderQuality::Rung(fewerPixels - 1).pixelRatioCap <=
           RenderQuality::Rung(fewerPixels).pixelRatioCap)
        ASSERT_LT(++fewerPixels, RenderQuality::RungCount()) << "the ladder never lowers the canvas's pixels";
    QualityGovernor::Settings settings;
    settings.firstRung = fewerPixels;
    QualityGovernor governor(settings);
    Clock run;
    Frames(governor, run, 16.7, settings.climbAfterMs + 2000.0);
    EXPECT_EQ(governor.rung(), fewerPixels);
    Frames(governor, run, 16.7, settings.climbToMoreCanvasPixelsAfterMs - settings.climbAfterMs);
    EXPECT_EQ(governor.rung(), fewerPixels - 1);
}

TEST(RenderQualityTest, WithoutMultisamplingTheRungsThatDifferOnlyInSamplesAreNotClimbedTo) {
    EXPECT_EQ(RenderQuality::BestRung(true), 0);
    const int best = RenderQuality::BestRung(false);
    ASSERT_GT(best, 0) << "the best rung multisamples, and the one below smooths afterwards";
    const RenderQuality top = RenderQuality::Rung(best), below = RenderQuality::Rung(best + 1);
    EXPECT_EQ(top.msaaSamples, 0);
    EXPECT_TRUE(top.postAntialias != below.postAntialias || top.softShadows != below.softShadows ||
                top.shadows != below.shadows || top.bloom != below.bloom)
        << "the best rung without samples draws a picture of its own";

    QualityGovernor governor;
    governor.SetBestRung(best);
    EXPECT_EQ(governor.rung(), best) << "a start above the best rung begins on it";
    Clock run;
    while (run.rungs.empty() && run.now < 10000.0) Frames(governor, run, 33.3, 1.0);
    ASSERT_EQ(governor.rung(), best + 1);
    Frames(governor, run, 16.7, 5.0 * QualityGovernor::Settings{}.climbAfterMs);
    EXPECT_EQ(run.rungs, (std::vector<int>{best + 1, best})) << "climbs back to the best rung, no higher";
}

TEST(RenderQualityTest, PausesArePausesAndAPinnedRungHolds) {
    QualityGovernor governor;
    Clock run;
    // A hidden page: frames seconds apart are not slow frames.
    Frames(governor, run, 1000.0, 10000.0);
    EXPECT_EQ(governor.rung(), 0);

    governor.Pin(5);
    Frames(governor, run, 50.0, 10000.0);
    Frames(governor, run, 16.7, 20000.0);
    EXPECT_EQ(governor.rung(), 5);
    governor.Pin(-1);
    Frames(governor, run, 50.0, 2000.0);
    EXPECT_GT(governor.rung(), 5) << "let go, it steps down again";
}

}  // namespace
