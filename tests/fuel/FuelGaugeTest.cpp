/*
 * Runs the circle, dial and rect fuel gauges against a fuel model that never burns, so each frame
 * shows exactly the level a test set. Build wires model, gauge and pause controller together;
 * tests then change the level or raise events, step frames and read two separate alphas: that of
 * the canvas group, which fades and blinks, and that of the full bar's colour, which dims with the
 * level. Behaviour common to the three gauges is tested through EveryGauge, and the way each one
 * displays its level in tests of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "fuel/FuelController.h"
#include "fuel/FuelProgressBarCircle.h"
#include "fuel/FuelProgressBarDial.h"
#include "fuel/FuelProgressBarRect.h"
#include "fuel/PickupSphere.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "play/TakeOffPublisher.h"
#include "presentation/PauseController.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Vantor;

enum class Kind { Circle, Dial, Rect };

// Supplies the readable suffix of each parameterised test name. A new Kind needs a case here, one
// in AddGauge and an entry in the suite's value list.
std::string KindName(const testing::TestParamInfo<Kind>& info) {
    switch (info.param) {
        case Kind::Circle:
            return "Circle";
        case Kind::Dial:
            return "Dial";
        case Kind::Rect:
            return "Rect";
    }
    return "Unknown";
}

class GaugeTest : public testsupport::EngineTest {
protected:
    // A fuel model that holds its level (no burning), so each frame shows a level the test set.
    void AddFuelModel() {
        fuel = NewObject("Fuel")->AddComponent<FuelController>();
        fuel->consumptionRate = 0.0f;
    }

    // Each call overwrites group, full, low and gauge, so a test that builds several gauges must
    // copy the pointers after each call.
    FuelGauge* AddGauge(Kind kind) {
        engine::GameObject* o = NewObject("Gauge");
        group = o->AddComponent<engine::CanvasGroup>();
        full = NewObject("Full", o)->AddComponent<engine::Image>();
        low = NewObject("Low", o)->AddComponent<engine::Image>();
        full->type = low->type = engine::Image::Type::Filled;
        switch (kind) {
            case Kind::Circle:
                gauge = o->AddComponent<FuelProgressBarCircle>();
                break;
            case Kind::Dial: {
                engine::GameObject* pivot = NewObject("Pivot", o);
                // The tilted parent separates world from local rotation: a hand that set only its
                // local rotation would end up 30 degrees off.
                pivot->transform().SetRotation(engine::Quaternion::AngleAxis(30.0f, {0, 0, 1}));
                hand = NewObject("Hand", pivot)->AddComponent<engine::Image>();
                auto* dial = o->AddComponent<FuelProgressBarDial>();
                dial->dialHand = hand;
                gauge = dial;
                break;
            }
            case Kind::Rect: {
                full->type = low->type = engine::Image::Type::Simple;  // the slider stretches the bar
                slider = o->AddComponent<engine::Slider>();
                slider->SetFillRect(&full->rectTransform());
                auto* rect = o->AddComponent<FuelProgressBarRect>();
                // Bound in the scene as the slider's value-changed action.
                slider->onValueChanged.AddListener(rect, [rect](float) { rect->HandleSliderValueChanged(); });
                gauge = rect;
                break;
            }
        }
        gauge->barFuelFull = full;
        gauge->barFuelLow = low;
        return gauge;
    }

    void Build(Kind kind) {
        // The batch lives until the end of the function, past the point where the bars, the dial
        // hand and the pause panel are assigned.
        engine::ActivationBatch batch;
        AddFuelModel();
        AddGauge(kind);
        engine::GameObject* panel = NewObject("PausePanel");
        panel->SetActive(false);
        pause = NewObject("Pause")->AddComponent<PauseController>();
        pause->pausePanelObject = panel;
    }

    void TakeOffAndShow() {
        TakeOffPublisher::OnTakeOffEvent.Raise();
        // A failed ASSERT leaves only this helper, not the calling test. The limit allows 0.2
        // seconds beyond the one-second fade.
        ASSERT_TRUE(StepUntil([&] { return group->alpha() >= 1.0f; }, 1.2f));
    }

    // The canvas-group alphas of the next frames.
    std::vector<float> Alphas(float seconds) {
        std::vector<float> out;
        // Each frame is stepped before its alpha is read, so the first sample already reflects a
        // level set just before the call.
        for (float t = 0.0f; t < seconds; t += kFrame) {
            StepFrames(1);
            out.push_back(group->alpha());
        }
        return out;
    }

    FuelController* fuel = nullptr;
    FuelGauge* gauge = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Image* full = nullptr;
    engine::Image* low = nullptr;
    engine::Image* hand = nullptr;
    engine::Slider* slider = nullptr;
    PauseController* pause = nullptr;
};

// Builds the gauge named by the test parameter and steps one frame, so each test body starts with
// a gauge that is hidden and waiting for take-off.
class EveryGauge : public GaugeTest, public testing::WithParamInterface<Kind> {
protected:
    EveryGauge() {
        Build(GetParam());
        StepFrames(1);
    }
};

TEST_P(EveryGauge, HiddenUntilTakeOffThenFadesInOverASecond) {
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(fuel->fuelAmount(), 1.0f);
    EXPECT_EQ(group->alpha(), 0.0f);
    TakeOffPublisher::OnTakeOffEvent.Raise();
    // The fade is linear, so half a second gives about 0.5. The next 0.55 seconds pass the
    // one-second mark, where alpha must be exactly 1.
    StepSeconds(0.5f);
    EXPECT_NEAR(group->alpha(), 0.5f, 0.05f);
    StepSeconds(0.55f);
    EXPECT_EQ(group->alpha(), 1.0f);
}

TEST_P(EveryGauge, BlinksJustBelowAQuarterTankStartingFromFullAlpha) {
    TakeOffAndShow();
    // The comparison is strict: a level of exactly 0.25 must hold full alpha for the whole second,
    // while 0.2499 blinks.
    fuel->SetFuelAmount(0.25f);
    const std::vector<float> atThreshold = Alphas(1.0f);
    EXPECT_EQ(*std::min_element(atThreshold.begin(), atThreshold.end()), 1.0f) << "no blinking at 0.25";

    fuel->SetFuelAmount(0.2499f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << "blinking starts at its peak";
    // The window is long enough to reach the trough of the blink, which lies at 0.25; the small
    // tolerance is for rounding.
    const std::vector<float> blinking = Alphas(0.7f);
    const auto [lo, hi] = std::minmax_element(blinking.begin(), blinking.end());
    EXPECT_LT(*lo, 0.3f);
    EXPECT_GE(*lo, 0.25f - 1e-4f);
    EXPECT_GT(*hi, 0.95f);
}

TEST_P(EveryGauge, PickupAboveTheThresholdStopsBlinkingAtOnce) {
    TakeOffAndShow();
    fuel->SetFuelAmount(0.2f);
    StepSeconds(0.3f);
    ASSERT_LT(group->alpha(), 0.5f) << "mid-blink";
    PickupSphere::OnCollectEvent.Raise();  // the fuel model adds a quarter tank
    // The level goes from 0.2 to 0.45, above the blink threshold, so alpha must be back at 1 on
    // the very next frame instead of easing up to it.
    ASSERT_FLOAT_EQ(fuel->fuelAmount(), 0.45f);
    StepFrames(1);
    EXPECT_EQ(group->alpha(), 1.0f);
    // The full bar's colour dims linearly between 0.5 and 0.2, so a level of 0.45 gives (0.45 -
    // 0.2) / (0.5 - 0.2), about 0.83.
    EXPECT_NEAR(full->color.a, 0.25f / 0.3f, 1e-4f);
    const std::vector<float> after = Alphas(0.7f);
    EXPECT_EQ(*std::min_element(after.begin(), after.end()), 1.0f);
}

TEST_P(EveryGauge, FullBarDimsBetweenBlendStartAndBlendEnd) {
    struct Case {
        float level;
        float alpha;
    };
    // Expected alpha is (level - 0.2) / 0.3, held between 0 and 1: 0.35 gives 0.15 / 0.3 = 0.5,
    // and 0.1 stays at 0. The levels fall and then rise again, so a bar that dimmed but never
    // recovered would fail.
    const std::array<Case, 8> cases{{{1.0f, 1.0f},
                                     {0.5f, 1.0f},
                                     {0.35f, 0.5f},
                                     {0.2f, 0.0f},
                                     {0.1f, 0.0f},
                                     {0.3f, 1.0f / 3.0f},
                                     {1.0f, 1.0f},
                                     {0.45f, 0.25f / 0.3f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        fuel->SetFuelAmount(c.level);
        StepFrames(1);
        EXPECT_NEAR(full->color.a, c.alpha, 1e-4f);
        EXPECT_EQ(low->color.a, 1.0f) << "the low bar never dims";
    }
}

TEST_P(EveryGauge, PauseStopsTheBlinkAndFadesOutResumeBlinksAgain) {
    TakeOffAndShow();
    fuel->SetFuelAmount(0.2f);
    StepSeconds(0.2f);
    pause->Pause();
    const std::vector<float> paused = Alphas(1.1f);
    // Sorted in reverse means that alpha never rises from one sample to the next. A blink still
    // running during the pause would break that order.
    EXPECT_TRUE(std::is_sorted(paused.rbegin(), paused.rend())) << "only the fade-out moves it";
    EXPECT_EQ(paused.back(), 0.0f);
    pause->Unpause();
    const std::vector<float> resumed = Alphas(0.8f);
    const auto [lo, hi] = std::minmax_element(resumed.begin(), resumed.end());
    EXPECT_GT(*hi, 0.95f);
    EXPECT_LT(*lo, 0.4f) << "blinking again";
}

TEST_P(EveryGauge, EmptyTankFadeOutWaitsForTimeToStop) {
    TakeOffAndShow();
    fuel->SetFuelAmount(0.1f);
    StepSeconds(0.2f);
    FuelController::OnFuelEmptyEvent.Raise();
    const std::vector<float> running = Alphas(1.5f);
    // Only the last 40 samples count, so the peak has to come from late in the window. Stepping
    // back 40 needs that many samples, which 1.5 seconds give while kFrame is at most about
    // 0.0375.
    EXPECT_GT(*std::max_element(running.end() - 40, running.end()), 0.9f)
        << "blinking outweighs the fade-out";
    // With time stopped the blink no longer overrides the alpha, yet the fade-out still completes,
    // so the fade must not depend on scaled time.
    engine::Time::SetTimeScale(0.0f);  // the failure screen stopped time
    StepSeconds(1.1f);
    EXPECT_EQ(group->alpha(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Gauges, EveryGauge, testing::Values(Kind::Circle, Kind::Dial, Kind::Rect), KindName);

TEST_F(GaugeTest, DialHandPointsAtTheLevel) {
    Build(Kind::Dial);
    StepFrames(1);
    struct Case {
        float level;
        float degrees;
    };
    // The angle is 90 - 180 * level, so 0.25 gives 45 degrees. It is not clamped: a slightly
    // overdrawn tank at -0.05 turns the hand on to 99.
    for (const Case& c : std::array<Case, 5>{
             {{0.0f, 90.0f}, {0.5f, 0.0f}, {1.0f, -90.0f}, {0.25f, 45.0f}, {-0.05f, 99.0f}}}) {
        SCOPED_TRACE(c.level);
        fuel->SetFuelAmount(c.level);
        StepFrames(1);
        const engine::Quaternion expected = engine::Quaternion::AngleAxis(c.degrees, {0, 0, 1});
        EXPECT_LT(engine::Quaternion::Angle(hand->transform().rotation(), expected), 0.05f)
            << "a world rotation, whatever the parent's";
        EXPECT_EQ(full->fillAmount(), 1.0f);
    }
}

TEST_F(GaugeTest, CircleShowsTheLevelByFillOrByScale) {
    Build(Kind::Circle);
    StepFrames(1);
    fuel->SetFuelAmount(0.6f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(full->fillAmount(), 0.6f);
    EXPECT_FLOAT_EQ(low->fillAmount(), 0.6f);
    // A level below zero must show as a fill of exactly 0 on both bars. The scaling check further
    // down relies on the fill being left at 0 here.
    fuel->SetFuelAmount(-0.05f);
    StepFrames(1);
    EXPECT_EQ(full->fillAmount(), 0.0f);
    EXPECT_EQ(low->fillAmount(), 0.0f) << "the low bar copies the full bar's kept fill";

    // The cast holds because Build was called with Kind::Circle.
    auto* circle = static_cast<FuelProgressBarCircle*>(gauge);
    circle->decreaseByScaling = true;
    fuel->SetFuelAmount(0.4f);
    StepFrames(1);
    // Scaling shrinks x and y to the level and keeps z at 1.
    for (engine::Image* bar : {full, low}) {
        EXPECT_EQ(bar->transform().localScale(), (engine::Vector3{0.4f, 0.4f, 1.0f}));
        EXPECT_EQ(bar->fillAmount(), 0.0f) << "the fill stays where it was";
    }
}

TEST_F(GaugeTest, RectLowBarEndsWhereTheSliderFillEnds) {
    Build(Kind::Rect);
    StepFrames(1);
    fuel->SetFuelAmount(0.6f);
    // The slider stretches only the full bar, its fill rect. The low bar has to be brought to the
    // same end by the gauge, whose handler AddGauge binds to the slider.
    StepFrames(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
    EXPECT_FLOAT_EQ(full->rectTransform().anchorMax().x, 0.6f);
    EXPECT_EQ(low->rectTransform().anchorMax(), full->rectTransform().anchorMax());
}

TEST_F(GaugeTest, WithoutFuelModelEachGaugeReportsOnceAndStaysOut) {
    std::vector<engine::CanvasGroup*> groups;
    std::vector<FuelGauge*> gauges;
    {
        engine::ActivationBatch batch;
        // AddFuelModel is deliberately not called, so no gauge can find a controller.
        for (Kind kind : {Kind::Circle, Kind::Dial, Kind::Rect}) {
            gauges.push_back(AddGauge(kind));
            groups.push_back(group);
        }
    }
    // Three frames show that the error comes once for each gauge and not once for each frame.
    StepFrames(3);
    int errors = 0;
    for (const auto& line : log().Lines()) {
        if (line.text == "FuelController not found.") {
            ++errors;
            EXPECT_EQ(line.level, engine::LogLevel::Error);
        }
    }
    EXPECT_EQ(errors, 3);
    // Had a gauge stayed subscribed and active, this event could start its fade-out; the alpha of
    // 1 shows that it did not.
    FuelController::OnFuelEmptyEvent.Raise();
    StepSeconds(0.5f);
    for (size_t i = 0; i < gauges.size(); ++i) {
        EXPECT_FALSE(gauges[i]->enabled());
        EXPECT_EQ(groups[i]->alpha(), 1.0f) << "neither hidden nor faded";
    }
}

}  // namespace
