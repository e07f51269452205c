/*
 * Sets keys, sticks and the pointer on the engine's input device, steps frames, and reads the
 * result by name through Input. A change on the device is read after the next StepFrames, so each
 * test sets state first, then steps, then checks. Tests that do not call Bind run on the default
 * bindings set by the fixture's constructor.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "tests/input/InputTestHelpers.h"

namespace {

using engine::GamepadAxis;
using engine::Input;
using engine::InputAxisBinding;
using engine::InputConfig;
using engine::KeyCode;

class NamedInputTest : public inputtest::InputTest {};

// --- Key axes: towards the target at sensitivity per second, back at gravity per second. ---

struct RampCase {
    const char* what;
    float gravity, sensitivity;
    bool snap;
    // Lengths of the three phases, run in this order: positive key held, negative key held, no key
    // held. A count of 0 skips the phase.
    int framesPositive, framesNegative, framesReleased;
    float expected;
};

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class KeyAxisRamp : public NamedInputTest, public ::testing::WithParamInterface<RampCase> {};

TEST_P(KeyAxisRamp, MovesAtSensitivityAndReturnsAtGravity) {
    const RampCase& c = GetParam();
    InputAxisBinding b = InputAxisBinding::Keys("Test", KeyCode::A, KeyCode::D);
    b.gravity = c.gravity;
    b.sensitivity = c.sensitivity;
    b.snap = c.snap;
    // Replaces the whole configuration, so "Test" is the one axis defined and no default binding
    // can add to it.
    Bind(InputConfig{{b}});
    Press(KeyCode::D);
    StepFrames(c.framesPositive);
    // No frame runs between this release and the press of A below, so a reversal starts from the
    // full ramped value and gravity gets no frame in between.
    Release(KeyCode::D);
    if (c.framesNegative > 0) {
        Press(KeyCode::A);
        StepFrames(c.framesNegative);
        Release(KeyCode::A);
    }
    StepFrames(c.framesReleased);
    EXPECT_NEAR(Input::GetAxis("Test"), c.expected, 1e-4f) << c.what;
}

// One frame is 1/60 s, so sensitivity 3 moves 0.05 per frame.
INSTANTIATE_TEST_SUITE_P(Table, KeyAxisRamp,
                         ::testing::Values(RampCase{"ramp up", 3, 3, false, 10, 0, 0, 0.5f},
                                           RampCase{"stops at full scale", 3, 3, false, 30, 0, 0, 1.0f},
                                           RampCase{"faster sensitivity", 3, 6, false, 5, 0, 0, 0.5f},
                                           RampCase{"gravity returns", 3, 3, false, 10, 0, 5, 0.25f},
                                           RampCase{"slow gravity", 1.2f, 3, false, 10, 0, 5, 0.4f},
                                           RampCase{"gravity stops at zero", 3, 3, false, 10, 0, 30, 0.0f},
                                           RampCase{"reversal without snap", 3, 3, false, 10, 1, 0, 0.45f},
                                           RampCase{"reversal with snap jumps to zero", 3, 3, true, 10, 1, 0,
                                                    -0.05f},
                                           RampCase{"snap to full negative", 3, 3, true, 30, 30, 0, -1.0f}));

// Raw values jump straight to -1, 0 or 1 while the smoothed value has moved by a single frame's
// step. With D and A both held the two directions add up to 0.
TEST_F(NamedInputTest, RawKeyAxisIsUnsmoothedAndBothKeysCancel) {
    Press(KeyCode::D);
    StepFrames(1);
    EXPECT_EQ(Input::GetAxisRaw("Roll"), 1.0f);
    EXPECT_NEAR(Input::GetAxis("Roll"), 2.0f / 60.0f, 1e-6f);  // the roll keys' sensitivity is 2
    Press(KeyCode::A);
    StepFrames(1);
    EXPECT_EQ(Input::GetAxisRaw("Roll"), 0.0f);
}

// A time scale of 0 stops game time, yet 15 frames * 2 / 60 must still move the axis to 0.5. A
// ramp based on scaled time would stay at 0.
TEST_F(NamedInputTest, KeyAxesRunOnRealTimeWhilePaused) {
    engine::Time::SetTimeScale(0.0f);
    Press(KeyCode::W);
    StepFrames(15);  // at a sensitivity of 2 per second
    EXPECT_NEAR(Input::GetAxis("Pitch"), 0.5f, 1e-4f);
}

// --- Joystick axes: dead zone, sensitivity, invert. ---

struct StickCase {
    float input, deadZone, sensitivity;
    bool invert;
    // The raw value leaves out sensitivity but keeps the dead zone and the inversion: input 0.6 at
    // sensitivity 0.5 reads 0.3 smoothed and 0.6 raw.
    float expected, expectedRaw;
};

class StickAxis : public NamedInputTest, public ::testing::WithParamInterface<StickCase> {};

// Past the dead zone the rest of the range is stretched back to 0 to 1, so there is no jump at the
// edge: (0.595 - 0.19) / (1 - 0.19) = 0.5. An input exactly on the edge, 0.19, still reads 0.
TEST_P(StickAxis, AppliesDeadZoneSensitivityAndInvert) {
    const StickCase& c = GetParam();
    InputAxisBinding b = InputAxisBinding::Joystick("Stick", GamepadAxis::LeftStickX);
    b.deadZone = c.deadZone;
    b.sensitivity = c.sensitivity;
    b.invert = c.invert;
    Bind(InputConfig{{b}});
    device().SetGamepadAxis(GamepadAxis::LeftStickX, c.input);
    StepFrames(1);
    EXPECT_NEAR(Input::GetAxis("Stick"), c.expected, 1e-5f) << "input " << c.input;
    EXPECT_NEAR(Input::GetAxisRaw("Stick"), c.expectedRaw, 1e-5f) << "input " << c.input;
}

INSTANTIATE_TEST_SUITE_P(Table, StickAxis,
                         ::testing::Values(StickCase{0.10f, 0.19f, 1, false, 0, 0},
                                           StickCase{0.19f, 0.19f, 1, false, 0, 0},
                                           StickCase{-0.18f, 0.19f, 1, false, 0, 0},
                                           StickCase{0.595f, 0.19f, 1, false, 0.5f, 0.5f},
                                           StickCase{-0.595f, 0.19f, 1, false, -0.5f, -0.5f},
                                           StickCase{1.0f, 0.19f, 1, false, 1, 1},
                                           StickCase{1.0f, 0.19f, 1, true, -1, -1},
                                           StickCase{-0.595f, 0.19f, 1, true, 0.5f, 0.5f},
                                           StickCase{0.6f, 0.0f, 0.5f, false, 0.3f, 0.6f}));

TEST_F(NamedInputTest, PointerAxesAreMovementTimesSensitivity) {
    // The first frame sets the position that movement is measured from. Without it the next
    // reading would depend on where the pointer was before the test.
    device().SetPointer({100, 100});
    StepFrames(1);
    device().SetPointer({130, 90});
    StepFrames(1);
    // The pointer moved by (30, -10), and the default mouse axes turn that into 3 and -1, a tenth
    // of the distance with its sign kept.
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -1.0f, 1e-5f);
    // A frame without movement reads 0 at once; pointer axes do not ramp down as key axes do.
    StepFrames(1);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

// --- Several entries of one name: the largest magnitude wins, sign and all. ---

TEST_F(NamedInputTest, EntriesOfOneNameCombineByLargestMagnitude) {
    device().SetGamepadAxis(GamepadAxis::LeftStickX, 0.595f);  // 0.5 past the dead zone
    Press(KeyCode::D);
    StepFrames(9);  // key at 0.3
    EXPECT_NEAR(Input::GetAxis("Roll"), 0.5f, 1e-4f);
    StepFrames(9);  // key at 0.6
    EXPECT_NEAR(Input::GetAxis("Roll"), 0.6f, 1e-4f);
    // The held key counts as a full 1 in the raw reading, so it beats the stick's 0.5 even while
    // the smoothed key value is still climbing.
    EXPECT_EQ(Input::GetAxisRaw("Roll"), 1.0f);

    // The stick now points against the key. Its magnitude of 1 beats 0.63, so the result is -1 and
    // not the sum of the two.
    device().SetGamepadAxis(GamepadAxis::LeftStickX, -1.0f);
    StepFrames(1);  // key at 0.63, stick at -1
    EXPECT_NEAR(Input::GetAxis("Roll"), -1.0f, 1e-5f);
}

// --- Buttons. ---

TEST_F(NamedInputTest, ButtonEdgesLastOneFrameForEveryBoundKey) {
    // Each key goes through press, hold, release and rest. The rest frame at the end clears the up
    // edge, so the second key starts from an idle button.
    for (KeyCode key : {KeyCode::Escape, KeyCode::GamepadBack}) {
        Press(key);
        StepFrames(1);
        EXPECT_TRUE(Input::GetButtonDown("Cancel")) << engine::KeyCodeName(key);
        EXPECT_TRUE(Input::GetButton("Cancel"));
        StepFrames(1);
        EXPECT_FALSE(Input::GetButtonDown("Cancel"));
        EXPECT_TRUE(Input::GetButton("Cancel"));
        Release(key);
        StepFrames(1);
        EXPECT_TRUE(Input::GetButtonUp("Cancel"));
        EXPECT_FALSE(Input::GetButton("Cancel"));
        StepFrames(1);
        EXPECT_FALSE(Input::GetButtonUp("Cancel"));
    }
}

// A is the negative key of Roll and moves the axis without holding the button. A stays down when D
// is pressed, so the button must follow D alone even though the two keys cancel on the axis.
TEST_F(NamedInputTest, NegativeKeysDoNotHoldAButton) {
    Press(KeyCode::A);
    StepFrames(1);
    EXPECT_FALSE(Input::GetButton("Roll"));
    Press(KeyCode::D);
    StepFrames(1);
    EXPECT_TRUE(Input::GetButton("Roll"));
}

// The default bindings the game is played with.
struct DefaultCase {
    KeyCode key;
    const char* axis;
    // The exact raw value expected after one frame, which also gives the direction of the key.
    float sign;
};

TEST_F(NamedInputTest, DefaultBindings) {
    const DefaultCase cases[] = {
        {KeyCode::D, "Roll", 1},
        {KeyCode::A, "Roll", -1},
        {KeyCode::W, "Pitch", 1},
        {KeyCode::S, "Pitch", -1},
        {KeyCode::E, "Yaw", 1},
        {KeyCode::Q, "Yaw", -1},
        {KeyCode::GamepadRightShoulder, "Yaw", 1},
        {KeyCode::GamepadLeftShoulder, "Yaw", -1},
        {KeyCode::RightArrow, "Horizontal", 1},
        {KeyCode::LeftArrow, "Horizontal", -1},
        {KeyCode::UpArrow, "Vertical", 1},
        {KeyCode::DownArrow, "Vertical", -1},
        // The arrows fly as well: Up dives like W, Left banks like A.
        {KeyCode::UpArrow, "Pitch", 1},
        {KeyCode::DownArrow, "Pitch", -1},
        {KeyCode::LeftArrow, "Roll", -1},
        {KeyCode::RightArrow, "Roll", 1},
        {KeyCode::GamepadDPadUp, "Vertical", 1},
        {KeyCode::GamepadDPadLeft, "Horizontal", -1},
    };
    // The raw value is checked because it is full after one frame, whatever the axis's
    // sensitivity. The 60 released frames give the axis a second to settle before the next key.
    for (const DefaultCase& c : cases) {
        Press(c.key);
        StepFrames(1);
        EXPECT_EQ(Input::GetAxisRaw(c.axis), c.sign) << engine::KeyCodeName(c.key) << " -> " << c.axis;
        Release(c.key);
        StepFrames(60);
    }
    // Space holds Brakes here and Submit in the table below: one key may serve several names at
    // once.
    for (KeyCode key : {KeyCode::Space, KeyCode::GamepadX}) {
        Press(key);
        StepFrames(1);
        EXPECT_TRUE(Input::GetButton("Brakes")) << engine::KeyCodeName(key);
        Release(key);
        StepFrames(1);
        EXPECT_FALSE(Input::GetButton("Brakes"));
    }
    const std::pair<KeyCode, const char*> buttons[] = {
        {KeyCode::Return, "Submit"}, {KeyCode::Space, "Submit"},    {KeyCode::GamepadA, "Submit"},
        {KeyCode::Escape, "Cancel"}, {KeyCode::GamepadB, "Cancel"},
    };
    for (const auto& [key, name] : buttons) {
        Press(key);
        StepFrames(1);
        EXPECT_TRUE(Input::GetButton(name)) << engine::KeyCodeName(key) << " -> " << name;
        Release(key);
        StepFrames(1);
    }
    // Full deflection comes out as exactly 1 or -1 after the dead zone, so these checks need no
    // tolerance. One stick movement drives both Roll and Horizontal.
    device().SetGamepadAxis(GamepadAxis::LeftStickX, 1.0f);
    device().SetGamepadAxis(GamepadAxis::LeftStickY, -1.0f);
    StepFrames(1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f) << "the stick moves a menu's focus too";
    EXPECT_EQ(Input::GetAxis("Roll"), 1.0f);
    EXPECT_EQ(Input::GetAxis("Pitch"), -1.0f);
}

// Four reads of two undefined names must leave exactly two error lines. GetAxis and GetAxisRaw
// share one report per name, as do GetButtonDown and GetButton. Comparing the full list also fails
// on an unrelated error.
TEST_F(NamedInputTest, UnknownNamesReadZeroAndAreReportedOncePerName) {
    StepFrames(1);
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Throttle"), 0.0f);
    EXPECT_FALSE(Input::GetButtonDown("Fire"));
    EXPECT_FALSE(Input::GetButton("Fire"));
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "Input: axis \"Throttle\" is not defined in the input configuration",
                            "Input: button \"Fire\" is not defined in the input configuration",
                        }));
}

}  // namespace
