/*
 * Drives tilt calibration through whole frames, from a request to the offset it leaves on the tilt
 * input. A request comes from the Play event, which waits before the popup opens, or from the
 * un-pause event, which opens it at once; both then measure for three seconds, write minus the
 * measured angle and close the popup. Tests set the preference and the device attitude first,
 * raise the event, then step to just before or just after a deadline. The tilt preference is
 * process-wide state, so the fixture clears it on both sides of each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "flight/ControlsPrefs.h"
#include "flight/TiltInputCalibration.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputDevice.h"
#include "platform/input/TiltInput.h"
#include "platform/math/Vector3.h"
#include "presentation/PauseController.h"
#include "presentation/UIEventsPublisher.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::TiltInput;
using engine::Vector3;
using Vantor::ControlsPrefs;
using Vantor::PauseController;
using Vantor::TiltInputCalibration;
using Vantor::UIEventsPublisher;

constexpr float kUncalibrated = 7.0f;  // an offset no calibration in these tests produces

// Gravity as the device reports it when rolled by the given degrees about its forward axis.
Vector3 RolledBy(float degrees) {
    // Zero degrees gives (0, -1, 0), gravity straight down; positive degrees move it toward +x, so
    // 90 gives (1, 0, 0).
    const float r = degrees * 3.14159265f / 180.0f;
    return Vector3(std::sin(r), -std::cos(r), 0.0f);
}

class TiltCalibrationTest : public testsupport::EngineTest {
protected:
    TiltCalibrationTest() {
        ControlsPrefs::ForgetForNewRun();
        // Lives until the constructor ends, so the target and popup are assigned while the batch
        // is still open.
        engine::ActivationBatch batch;
        GameObject* level = NewObject("Level");
        tilt = level->AddComponent<TiltInput>();
        // A calibration can legitimately produce 0, as the upright reading does, so zero could not
        // show that the offset was left alone.
        tilt->centreAngleOffset = kUncalibrated;
        popup = NewObject("CalibrationPopup", level);
        popup->SetActive(false);
        calibration = level->AddComponent<TiltInputCalibration>();
        calibration->calibrationTarget = tilt;
        calibration->calibrationPopup = popup;
        publisher = level->AddComponent<UIEventsPublisher>();
    }
    ~TiltCalibrationTest() override { ControlsPrefs::ForgetForNewRun(); }

    // What the pause control does when the game resumes.
    static void Resume() {
        if (PauseController::OnUnPauseEvent.HasHandlers()) PauseController::OnUnPauseEvent.Raise();
    }
    void HoldDevice(Vector3 acceleration) {
        engine().System<engine::InputDevice>().SetAcceleration(acceleration);
    }

    TiltInput* tilt = nullptr;
    GameObject* popup = nullptr;
    TiltInputCalibration* calibration = nullptr;
    UIEventsPublisher* publisher = nullptr;
};

TEST_F(TiltCalibrationTest, NothingHappensWhileTiltSteeringIsOff) {
    ControlsPrefs::SetIsTiltEnabled(false);
    HoldDevice(RolledBy(20.0f));
    StepFrames(1);
    publisher->PublishPlay();
    Resume();
    // Outlasts the longest path, 8 s of delay plus 3 s of measuring, so a request wrongly accepted
    // would have shown its result by now.
    StepSeconds(15.0f);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(tilt->centreAngleOffset, kUncalibrated);
}

TEST_F(TiltCalibrationTest, PlayCalibratesAfterTheStartDelayAndThreeSecondsOfMeasuring) {
    ControlsPrefs::SetIsTiltEnabled(true);
    HoldDevice(RolledBy(20.0f));
    StepFrames(1);
    publisher->PublishPlay();
    // The steps bracket both deadlines: 7.9 and 8.1 s around the popup at 8 s, then 10.9 and 11.1
    // s around the result at 11 s.
    StepSeconds(7.9f);
    EXPECT_FALSE(popup->activeSelf());
    StepSeconds(0.2f);
    EXPECT_TRUE(popup->activeSelf());
    StepSeconds(2.8f);
    EXPECT_EQ(tilt->centreAngleOffset, kUncalibrated);
    StepSeconds(0.2f);
    EXPECT_NEAR(tilt->centreAngleOffset, -20.0f, 1e-3f);
    EXPECT_FALSE(popup->activeSelf());

    // The measured attitude now reads neutral and full tilt is 25 degrees beyond it.
    EXPECT_NEAR(tilt->AxisValue(RolledBy(20.0f)), 0.0f, 1e-4f);
    // With the offset at -20, 45 degrees becomes 25 and reads 1, while -5 becomes -25 and reads
    // -1.
    EXPECT_NEAR(tilt->AxisValue(RolledBy(45.0f)), 1.0f, 1e-4f);
    EXPECT_NEAR(tilt->AxisValue(RolledBy(-5.0f)), -1.0f, 1e-4f);
}

TEST_F(TiltCalibrationTest, ThePopupClosesEvenWithNothingToCalibrate) {
    ControlsPrefs::SetIsTiltEnabled(true);
    calibration->calibrationTarget = nullptr;
    StepFrames(1);
    Resume();
    EXPECT_TRUE(popup->activeSelf());
    StepSeconds(3.1f);
    EXPECT_FALSE(popup->activeSelf()) << "never left on screen";
}

TEST_F(TiltCalibrationTest, ResumeShowsThePopupAtOnceAndHoldsWhilePaused) {
    ControlsPrefs::SetIsTiltEnabled(true);
    HoldDevice(RolledBy(-10.0f));
    StepFrames(1);
    Resume();
    EXPECT_TRUE(popup->activeSelf());
    StepSeconds(1.0f);
    // Measuring runs on scaled time: a pause holds it.
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(5.0f);
    EXPECT_EQ(tilt->centreAngleOffset, kUncalibrated);
    engine::Time::SetTimeScale(1.0f);
    // Brings the scaled time to 1.0 + 2.1 = 3.1 s, just past the three needed; the five paused
    // seconds count for nothing.
    StepSeconds(2.1f);
    EXPECT_NEAR(tilt->centreAngleOffset, 10.0f, 1e-3f);
}

TEST_F(TiltCalibrationTest, OverlappingRequestsRunSideBySideAndTheLaterOneWins) {
    ControlsPrefs::SetIsTiltEnabled(true);
    HoldDevice(RolledBy(15.0f));
    StepFrames(1);
    publisher->PublishPlay();
    StepSeconds(1.0f);
    Resume();
    // Now at 4.1 s: the resume request made at 1 s has finished, while the Play request is still
    // in its delay.
    StepSeconds(3.1f);
    EXPECT_NEAR(tilt->centreAngleOffset, -15.0f, 1e-3f);
    // Switching tilt off does not stop a request already made.
    ControlsPrefs::SetIsTiltEnabled(false);
    HoldDevice(RolledBy(30.0f));
    // Reaches 11.1 s, past the end of the Play request at 11 s. It was made first but finishes
    // last, so its reading of 30 degrees replaces the earlier one.
    StepSeconds(7.0f);
    EXPECT_NEAR(tilt->centreAngleOffset, -30.0f, 1e-3f);
}

struct ReadingCase {
    // Becomes part of the generated test's name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    TiltInput::AxisOptions axis;
    Vector3 acceleration;
    float offset;
};

class TiltReadingTest : public TiltCalibrationTest, public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(TiltReadingTest, SetsTheOffsetToMinusTheMeasuredAngle) {
    const ReadingCase& c = GetParam();
    ControlsPrefs::SetIsTiltEnabled(true);
    tilt->tiltAroundAxis = c.axis;
    HoldDevice(c.acceleration);
    StepFrames(1);
    Resume();
    StepSeconds(3.1f);
    EXPECT_NEAR(tilt->centreAngleOffset, c.offset, 1e-3f);
}

// Forward-axis offsets are minus the angle of x against -y: (1, -1) gives 45, hence -45. Upside
// down, the tiny negative x puts the angle just inside -180, so the offset comes out positive. A
// zero vector must give 0.
INSTANTIATE_TEST_SUITE_P(
    Readings, TiltReadingTest,
    ::testing::Values(
        ReadingCase{"Upright", TiltInput::AxisOptions::ForwardAxis, Vector3(0.0f, -1.0f, 0.0f), 0.0f},
        ReadingCase{"NoReading", TiltInput::AxisOptions::ForwardAxis, Vector3(0.0f, 0.0f, 0.0f), 0.0f},
        ReadingCase{"RolledRight", TiltInput::AxisOptions::ForwardAxis, Vector3(1.0f, -1.0f, 0.5f), -45.0f},
        // The sideways option looks at z and ignores x.
        ReadingCase{"PitchedSideways", TiltInput::AxisOptions::SidewaysAxis, Vector3(1.0f, -1.0f, 1.0f),
                    -45.0f},
        ReadingCase{"UpsideDown", TiltInput::AxisOptions::ForwardAxis, Vector3(-0.0001f, 1.0f, 0.0f),
                    179.99427f}),
    [](const ::testing::TestParamInfo<ReadingCase>& info) { return std::string(info.param.name); });

TEST_F(TiltCalibrationTest, DisabledCalibrationHearsNoRequests) {
    ControlsPrefs::SetIsTiltEnabled(true);
    calibration->SetEnabled(false);
    publisher->PublishPlay();
    Resume();
    // Longer than the 11 s a Play request takes, so a request merely delayed by the disabling
    // would show too.
    StepSeconds(12.0f);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(tilt->centreAngleOffset, kUncalibrated);

    // Re-enabled, it hears each request exactly once.
    calibration->SetEnabled(true);
    Resume();
    EXPECT_TRUE(popup->activeSelf());
}

}  // namespace
