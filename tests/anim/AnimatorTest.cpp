/*
 * Drives a small state graph on one object and checks which state the animator is in after
 * parameters are set, states are played and time is stepped. Bool transitions link Normal and
 * Pulse in both directions, a trigger opens the panel, and the end of the panel's state leads to
 * Idle. Parameter changes take effect in a later frame, so the tests step before they read the
 * state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Animator;

// A start button that pulses while it wants attention, and a panel that opens once.
class AnimatorTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The batch lives until SetUp returns, so it spans the building of the whole graph.
        engine::ActivationBatch batch;
        animator = NewObject("Button")->AddComponent<Animator>();
        animator->AddState("Normal");
        animator->AddState("Pulse", 0.5f, true);
        animator->AddState("Panel Open", 0.5f, false,
                           [this](engine::GameObject&, float t) { samples.push_back(t); });
        animator->AddState("Idle");
        animator->AddTransition("Normal", "Pulse", "Attention", true);
        animator->AddTransition("Pulse", "Normal", "Attention", false);
        animator->AddExitTransition("Panel Open", "Idle");
        // The empty source name ties the transition to no particular state: the trigger test fires
        // it from Normal.
        animator->AddTriggerTransition("", "Panel Open", "Open");
    }
    Animator* animator = nullptr;
    std::vector<float> samples;
};

TEST_F(AnimatorTest, EntersTheDefaultStateAndPlaysNamedStates) {
    EXPECT_EQ(animator->currentState(), "Normal");
    animator->Play("Pulse");
    EXPECT_TRUE(animator->IsInState("Pulse"));
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.0f);

    animator->Play("Missing");
    EXPECT_EQ(animator->currentState(), "Pulse");
    EXPECT_EQ(log().Count("Animator.Play: state 'Missing' could not be found on Button"), 1);
}

TEST_F(AnimatorTest, BoolParameterDrivesTransitionsBothWays) {
    struct Step {
        bool attention;
        const char* state;
    };
    // The repeated true checks that setting the same value again neither leaves nor toggles the
    // state.
    for (const Step& step :
         {Step{true, "Pulse"}, Step{true, "Pulse"}, Step{false, "Normal"}, Step{true, "Pulse"}}) {
        animator->SetBool("Attention", step.attention);
        EXPECT_EQ(animator->GetBool("Attention"), step.attention);
        StepFrames(1);
        EXPECT_EQ(animator->currentState(), step.state);
    }
}

// Parameters come into being through the transitions that name them. No transition names Glow, so
// setting it only logs a warning.
TEST_F(AnimatorTest, UndeclaredParameterWarnsAndReadsFalse) {
    animator->SetBool("Glow", true);
    EXPECT_FALSE(animator->GetBool("Glow"));
    EXPECT_EQ(log().Count("Animator: parameter 'Glow' does not exist on Button"), 1);
    animator->SetBool("Open", true);  // a trigger is not a bool
    EXPECT_EQ(animator->currentState(), "Normal");
}

TEST_F(AnimatorTest, TriggerIsConsumedByItsTransition) {
    animator->SetTrigger("Open");
    StepFrames(1);
    EXPECT_EQ(animator->currentState(), "Panel Open");
    // Taking the transition resets the trigger; if it stayed set, it could fire again.
    EXPECT_FALSE(animator->GetTrigger("Open"));
}

// The state lasts 0.5 s. After 0.3 s it still runs, the 2 s at time scale zero add nothing, and
// 0.3 + 0.25 = 0.55 s is past the end.
TEST_F(AnimatorTest, ExitTransitionWaitsForTheStateOnScaledTime) {
    animator->Play("Panel Open");
    StepSeconds(0.3f);
    EXPECT_EQ(animator->currentState(), "Panel Open");
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(2.0f);
    EXPECT_EQ(animator->currentState(), "Panel Open");
    engine::Time::SetTimeScale(1.0f);
    StepSeconds(0.25f);
    EXPECT_EQ(animator->currentState(), "Idle");

    // The motion saw time rise to the end of the state and no further.
    ASSERT_FALSE(samples.empty());
    EXPECT_TRUE(std::is_sorted(samples.begin(), samples.end()));
    // The motion gets time as a fraction of the state's length: 0.55 / 0.5 would be 1.1, but the
    // last value is held at 1.
    EXPECT_FLOAT_EQ(samples.back(), 1.0f);
}

TEST_F(AnimatorTest, UnscaledModeRunsWhileTimeIsStopped) {
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    engine::Time::SetTimeScale(0.0f);
    animator->Play("Panel Open");
    StepSeconds(0.6f);
    EXPECT_EQ(animator->currentState(), "Idle");
}

// By default a disabled animator starts over in Normal with its parameters cleared. With the keep
// flag set, the played state survives the same round trip.
TEST_F(AnimatorTest, DisablingForgetsStateAndParameters) {
    animator->SetBool("Attention", true);
    StepFrames(1);
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_EQ(animator->currentState(), "Normal");
    EXPECT_FALSE(animator->GetBool("Attention"));

    animator->keepAnimatorStateOnDisable = true;
    animator->Play("Pulse");
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_EQ(animator->currentState(), "Pulse");
}

}  // namespace
