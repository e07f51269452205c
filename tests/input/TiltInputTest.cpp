/*
 * Checks how a gravity reading becomes a tilt angle and then an axis value from -1 to 1. The first
 * tests call TiltInput directly with made-up readings. The last one runs it as a component in the
 * engine, where it takes the device's acceleration each frame and writes it to a named virtual
 * axis that exists while the component is enabled.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/TiltInput.h"
#include "platform/input/VirtualInput.h"
#include "tests/input/InputTestHelpers.h"

namespace {

using engine::TiltInput;
using engine::Vector3;
using Axis = engine::TiltInput::AxisOptions;

// Degrees to radians, for the sine and cosine below.
constexpr float kDeg = 3.14159265358979f / 180.0f;

// A device rolled by `degrees` about its forward axis: gravity moves from -y towards +x.
Vector3 Rolled(float degrees) {
    // At 10 degrees this is about (0.174, -0.985, 0), and atan2(x, -y) gives the 10 degrees back.
    return {std::sin(degrees * kDeg), -std::cos(degrees * kDeg), 0.0f};
}
// Pitched by `degrees` about its sideways axis: gravity moves from -y towards +z.
Vector3 Pitched(float degrees) {
    return {0.0f, -std::cos(degrees * kDeg), std::sin(degrees * kDeg)};
}

struct TiltCase {
    const char* what;
    Vector3 acceleration;
    Axis around;
    // Degrees added to the measured angle before scaling. A calibration stores the negative of the
    // resting angle here.
    float offset;
    float angle;  // without the offset
    float value;
};

class TiltAngles : public ::testing::TestWithParam<TiltCase> {};

TEST_P(TiltAngles, AngleAndAxisValue) {
    const TiltCase& c = GetParam();
    // AxisValue works from the fields and the reading it is given, so the component needs no game
    // object.
    TiltInput tilt;
    tilt.tiltAroundAxis = c.around;
    tilt.centreAngleOffset = c.offset;
    // TiltAngle is static and cannot see the offset, so the offset must show up in AxisValue
    // alone.
    EXPECT_NEAR(TiltInput::TiltAngle(c.acceleration, c.around), c.angle, 1e-3f) << c.what;
    // A zero reading has no direction and must give 0; with the offset of 10 the formula alone
    // would give 0.4.
    EXPECT_NEAR(tilt.AxisValue(c.acceleration), c.value, 1e-4f) << c.what;
}

// value = 2 * InverseLerp(-25, 25, angle + offset) - 1 = (angle + offset) / 25, clamped to [-1, 1].
INSTANTIATE_TEST_SUITE_P(
    Table, TiltAngles,
    ::testing::Values(
        TiltCase{"held upright", {0, -1, 0}, Axis::ForwardAxis, 0, 0, 0},
        TiltCase{"rolled 10 degrees", Rolled(10), Axis::ForwardAxis, 0, 10, 0.4f},
        TiltCase{"rolled -12.5 degrees", Rolled(-12.5f), Axis::ForwardAxis, 0, -12.5f, -0.5f},
        TiltCase{"rolled past full tilt", {-0.5f, -0.5f, 0}, Axis::ForwardAxis, 0, -45, -1},
        TiltCase{"upside down", {0, 1, 0}, Axis::ForwardAxis, 0, 180, 1},
        TiltCase{"pitched 12.5 degrees", Pitched(12.5f), Axis::SidewaysAxis, 0, 12.5f, 0.5f},
        TiltCase{"sideways ignores roll", {0.3f, -0.8f, 0}, Axis::SidewaysAxis, 0, 0, 0},
        TiltCase{"forward ignores pitch", {0, -0.8f, 0.3f}, Axis::ForwardAxis, 0, 0, 0},
        TiltCase{"unnormalised reading", {2, -2, 0}, Axis::ForwardAxis, 0, 45, 1},
        TiltCase{"offset shifts the neutral point", {0, -1, 0}, Axis::ForwardAxis, 10, 0, 0.4f},
        TiltCase{"zero vector ignores the offset", {0, 0, 0}, Axis::ForwardAxis, 10, 0, 0},
        TiltCase{"calibrated at 20: that attitude is neutral", Rolled(20), Axis::ForwardAxis, -20, 20, 0},
        TiltCase{"calibrated at 20: 25 further is full", Rolled(45), Axis::ForwardAxis, -20, 45, 1}));

// With a dead zone of 4 degrees: 0 up to it, then rising from 0 to full at the full-tilt angle.
TEST(TiltInputDeadZone, ReadsZeroWithinItAndFullAtTheFullTiltAngle) {
    // Beyond the dead zone the remaining angle is scaled over what is left of the range: (14.5 -
    // 4) / (25 - 4) = 0.5. Inverting flips the sign of that result, so -25 degrees reads 1.
    const struct {
        float angle;
        bool invert;
        float value;
    } cases[] = {
        {0, false, 0},  {4, false, 0},  {-4, false, 0},       {14.5f, false, 0.5f}, {-14.5f, false, -0.5f},
        {25, false, 1}, {40, false, 1}, {14.5f, true, -0.5f}, {-25, true, 1},       {3, true, 0},
    };
    for (const auto& c : cases) {
        TiltInput tilt;
        tilt.tiltAroundAxis = Axis::SidewaysAxis;
        tilt.deadZone = 4.0f;
        tilt.invert = c.invert;
        EXPECT_NEAR(tilt.AxisValue(Pitched(c.angle)), c.value, 1e-4f)
            << c.angle << (c.invert ? " inverted" : "");
    }
}

TEST(TiltInputDefaults, MatchTheCalibrationsExpectations) {
    TiltInput tilt;
    EXPECT_EQ(tilt.tiltAroundAxis, Axis::ForwardAxis);
    EXPECT_EQ(tilt.fullTiltAngle, 25.0f);
    EXPECT_EQ(tilt.centreAngleOffset, 0.0f);
    EXPECT_EQ(tilt.deadZone, 0.0f);
    EXPECT_FALSE(tilt.invert);
    EXPECT_NEAR(TiltInput::TiltAngle({1, 0, 0}, Axis::ForwardAxis), 90.0f, 1e-4f);
}

class TiltInputTest : public inputtest::InputTest {};

TEST_F(TiltInputTest, FeedsItsVirtualAxisEachFrameWhileEnabled) {
    TiltInput* tilt = nullptr;
    {
        // The batch holds back activation until the end of this block, so axisName is already
        // "Steer" when the component registers its axis.
        engine::ActivationBatch batch;
        tilt = NewObject("Tilt")->AddComponent<TiltInput>();
        tilt->axisName = "Steer";
    }
    ASSERT_TRUE(engine::VirtualInput::AxisExists("Steer"));
    engine::VirtualAxis* axis = engine::VirtualInput::VirtualAxisReference("Steer");

    device().SetAcceleration(Rolled(10));
    StepFrames(1);
    EXPECT_NEAR(axis->GetValue(), 0.4f, 1e-4f);

    // The offset is read anew each frame: 10 - 10 = 0 after the next step, with no need to enable
    // the component again.
    tilt->centreAngleOffset = -10;  // what a calibration in this attitude writes
    StepFrames(1);
    EXPECT_NEAR(axis->GetValue(), 0.0f, 1e-4f);

    // With touch input active, VirtualInput::GetAxis reads the virtual axis. The calibration still
    // applies: (-15 - 10) / 25 = -1.
    engine::VirtualInput::SwitchActiveInputMethod(engine::ActiveInputMethod::Touch);
    device().SetAcceleration(Rolled(-15));
    StepFrames(1);
    EXPECT_NEAR(engine::VirtualInput::GetAxis("Steer"), -1.0f, 1e-4f);

    // Disabling removes the axis at once, without a frame, so the axis pointer taken above is not
    // used from here on. Enabling must register the name again without logging an error.
    tilt->SetEnabled(false);
    EXPECT_FALSE(engine::VirtualInput::AxisExists("Steer"));
    tilt->SetEnabled(true);
    EXPECT_TRUE(engine::VirtualInput::AxisExists("Steer"));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
