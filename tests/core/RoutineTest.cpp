/*
 * Runs coroutines and delayed calls through the engine's frames and checks when each one resumes
 * or stops. The routines belong to a Waiter component and append to its marks; a test starts one,
 * steps frames or seconds, and compares the marks. Starting a routine runs it at once up to its
 * first wait, so marks made before that wait are there without a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Routine;

class Waiter : public engine::Component {
public:
    std::vector<std::string> marks;
    // Stays -1 until the scaled wait has ended.
    long long resumedFrame = -1;

    Routine Scaled(float seconds) {
        co_await engine::WaitForSeconds(seconds);
        marks.push_back("scaled");
        resumedFrame = engine::Time::frameCount();
    }
    Routine Real(float seconds) {
        co_await engine::WaitForSecondsRealtime(seconds);
        marks.push_back("real");
    }
    Routine Child() {
        marks.push_back("child begins");
        co_await engine::WaitForSeconds(0.5f);
        marks.push_back("child ends");
    }
    Routine Parent() {
        marks.push_back("parent begins");
        // The child begins inside this expression, and the parent goes on only once the child has
        // finished.
        co_await Child();
        marks.push_back("parent resumes");
    }
    Routine Forever() {
        // Never ends by itself, so only stopping it can make its handle report that it no longer
        // runs.
        for (;;) {
            co_await engine::NextFrame();
            ++ticks;
        }
    }
    Routine EndOfFrame() {
        co_await engine::WaitForEndOfFrame();
        marks.push_back("end of frame");
    }
    Routine StopsItself() {
        marks.push_back("before");
        // Called from inside the running routine, whose body still goes on to the next wait; it is
        // never resumed from there.
        StopAllCoroutines();
        co_await engine::NextFrame();
        marks.push_back("after");
    }
    void Ping() { marks.push_back("ping"); }
    void LateUpdate() override {
        if (recordLate) marks.push_back("late");
    }
    int ticks = 0;
    // Off by default, so that LateUpdate does not add marks to tests that compare the whole list.
    bool recordLate = false;
};

class RoutineTest : public testsupport::EngineTest {
protected:
    // Initialised after the base class is constructed, which NewObject needs.
    Waiter* waiter = NewObject("Waiter")->AddComponent<Waiter>();
};

TEST_F(RoutineTest, ScaledWaitsHoldAtTimeScaleZeroWhileRealWaitsRun) {
    waiter->StartCoroutine(waiter->Scaled(0.5f));
    waiter->StartCoroutine(waiter->Real(0.5f));
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(1.0f);
    // One real second has passed but no scaled time, so the scaled wait still has its full 0.5 s
    // to go: 0.45 s is too short, and 0.1 s more ends it.
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"real"}));
    engine::Time::SetTimeScale(1.0f);
    StepSeconds(0.45f);
    EXPECT_EQ(waiter->marks.size(), 1u);
    StepSeconds(0.1f);
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(RoutineTest, AWaitOfZeroSecondsResumesInTheNextFrame) {
    StepFrames(1);
    const long long startFrame = engine::Time::frameCount();
    waiter->StartCoroutine(waiter->Scaled(0.0f));
    // Even a zero wait suspends; it does not fall through inside StartCoroutine.
    EXPECT_TRUE(waiter->marks.empty());
    StepFrames(1);
    EXPECT_EQ(waiter->resumedFrame, startFrame + 1);
}

TEST_F(RoutineTest, AOneSecondWaitEndsOnTheSixtiethFrame) {
    waiter->StartCoroutine(waiter->Scaled(1.0f));
    // At sixty frames a second, 59 frames fall one short of the second; an early or late rounding
    // would show here.
    StepFrames(59);
    EXPECT_TRUE(waiter->marks.empty());
    StepFrames(1);
    EXPECT_EQ(waiter->marks.size(), 1u);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineWaitsForItsEnd) {
    waiter->StartCoroutine(waiter->Parent());
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"parent begins", "child begins"}));
    StepSeconds(0.6f);
    EXPECT_EQ(waiter->marks,
              (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent resumes"}));
}

TEST_F(RoutineTest, RoutinesStopWithTheirComponent) {
    auto routine = waiter->StartCoroutine(waiter->Forever());
    StepFrames(3);
    // Starting only reaches the first wait, so three frames give exactly three ticks.
    EXPECT_EQ(waiter->ticks, 3);
    EXPECT_TRUE(routine.IsRunning());
    waiter->gameObject().SetActive(false);
    EXPECT_FALSE(routine.IsRunning()) << "deactivating the object stops its routines";

    waiter->gameObject().SetActive(true);
    // The stopped routine cannot show what destruction does, so a new one is started after
    // reactivation.
    routine = waiter->StartCoroutine(waiter->Forever());
    engine::Destroy(&waiter->gameObject());
    StepFrames(2);
    EXPECT_FALSE(routine.IsRunning());
    // The engine's own list must be empty too, not just the handle's answer.
    EXPECT_EQ(engine().Routines().RoutineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    auto routine = waiter->StartCoroutine(waiter->StopsItself());
    StepFrames(2);
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"before"}));
    EXPECT_FALSE(routine.IsRunning());
}

TEST_F(RoutineTest, EndOfFrameWaitsRunAfterTheLateSteps) {
    StepFrames(1);
    waiter->recordLate = true;
    waiter->StartCoroutine(waiter->EndOfFrame());
    StepFrames(1);
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"late", "end of frame"}));
}

TEST_F(RoutineTest, DelayedCallsRunOnScaledTimeAndCanBeCancelled) {
    // The text is the key by which IsInvoking and CancelInvoke find the call.
    waiter->Invoke(&Waiter::Ping, 0.5f, "Ping");
    EXPECT_TRUE(waiter->IsInvoking("Ping"));
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(2.0f);
    EXPECT_TRUE(waiter->marks.empty());
    engine::Time::SetTimeScale(1.0f);
    StepSeconds(0.5f);
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"ping"}));
    EXPECT_FALSE(waiter->IsInvoking("Ping"));

    waiter->Invoke(&Waiter::Ping, 0.2f, "Ping");
    waiter->CancelInvoke("Ping");
    StepSeconds(0.5f);
    // The one mark is from the first call; the cancelled one adds none.
    EXPECT_EQ(waiter->marks.size(), 1u);
}

TEST_F(RoutineTest, FixedStepsFollowScaledTime) {
    int steps = 0;
    // A local struct cannot use the test's local variable directly, so it is handed a pointer to
    // it.
    struct Counter : engine::Component {
        int* steps = nullptr;
        void FixedUpdate() override { ++*steps; }
    };
    NewObject()->AddComponent<Counter>()->steps = &steps;
    StepFrames(1);
    steps = 0;
    StepSeconds(1.0f);
    // One second at 0.02 s a step gives 50.
    EXPECT_EQ(steps, 50);
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(1.0f);
    EXPECT_EQ(steps, 50) << "no fixed step runs while time stands still";
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetFixedDeltaTime(0.01f);
    StepSeconds(1.0f);
    // The count was not reset: the earlier 50 plus 100 steps of 0.01 s.
    EXPECT_NEAR(steps, 150, 1) << "the remainder of the longer step may add one";
}

}  // namespace
