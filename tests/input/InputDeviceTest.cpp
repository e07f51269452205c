/*
 * Checks the raw side of input: keys, mouse, pointer, touches, gamepad axes and acceleration.
 * Tests feed events to the device, call StepFrames, then read the static Input queries, which show
 * the state sampled for the current frame and not the events as they arrive. Most checks are
 * therefore about which frame a change shows up in, how long an edge lasts and what happens when
 * several events fall between two frames.
 */
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "tests/input/InputTestHelpers.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

class InputDeviceTest : public inputtest::InputTest {};

// The expected answers of GetKey, GetKeyDown and GetKeyUp for one key in one frame.
struct KeyFrame {
    bool held, down, up;
};

// A failure is reported at these lines and not at the caller's, so the text in when tells which
// step of a test went wrong.
void ExpectKey(KeyCode key, KeyFrame expected, const char* when) {
    EXPECT_EQ(Input::GetKey(key), expected.held) << when;
    EXPECT_EQ(Input::GetKeyDown(key), expected.down) << when;
    EXPECT_EQ(Input::GetKeyUp(key), expected.up) << when;
}

TEST_F(InputDeviceTest, KeyEdgesLastExactlyOneFrame) {
    Press(KeyCode::Space);
    ExpectKey(KeyCode::Space, {false, false, false}, "fed but not yet sampled");
    StepFrames(1);
    ExpectKey(KeyCode::Space, {true, true, false}, "first frame");
    StepFrames(1);
    ExpectKey(KeyCode::Space, {true, false, false}, "second frame");
    Release(KeyCode::Space);
    StepFrames(1);
    ExpectKey(KeyCode::Space, {false, false, true}, "release frame");
    StepFrames(1);
    ExpectKey(KeyCode::Space, {false, false, false}, "after release");
}

// The key is already up when the frame samples it, but the press must not be lost. The release is
// held back, so the first frame shows held and down, and the second shows up without any new
// event.
TEST_F(InputDeviceTest, TapBetweenTwoFramesIsDownOneFrameAndUpTheNext) {
    Press(KeyCode::Return);
    Release(KeyCode::Return);
    StepFrames(1);
    ExpectKey(KeyCode::Return, {true, true, false}, "frame after the tap");
    StepFrames(1);
    ExpectKey(KeyCode::Return, {false, false, true}, "next frame");
    StepFrames(1);
    ExpectKey(KeyCode::Return, {false, false, false}, "then idle");
}

TEST_F(InputDeviceTest, EdgesAreSeenByComponentsInTheFrameTheyHappen) {
    struct Recorder : engine::Component {
        int downs = 0;
        void Update() override { downs += Input::GetKeyDown(KeyCode::Escape) ? 1 : 0; }
    };
    auto* recorder = NewObject()->AddComponent<Recorder>();
    StepFrames(1);
    Press(KeyCode::Escape);
    // Escape stays held for all five frames. A count of 5 would mean that holding is taken for
    // pressing, and 0 that Update missed the edge.
    StepFrames(5);
    EXPECT_EQ(recorder->downs, 1);
}

TEST_F(InputDeviceTest, MouseButtonsAndGamepadButtonsAreKeys) {
    device().SetMouseButton(1, true);
    Press(KeyCode::GamepadA);
    StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::GamepadA));
    EXPECT_TRUE(Input::anyKeyDown());
}

// The first report has no earlier position to compare with, so it sets the position and yields no
// jump of (400, 300).
TEST_F(InputDeviceTest, PointerMovementIsPerFrameAndTheFirstReportIsNoMovement) {
    device().SetPointer({400, 300});
    StepFrames(1);
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(400, 300, 0));
    EXPECT_EQ(Input::mousePositionDelta(), Vector2::zero());
    device().SetPointer({410, 290});
    // Two reports before one frame add up: from (400, 300) to (430, 280) is (30, -20), not just
    // the last step.
    device().SetPointer({430, 280});
    StepFrames(1);
    EXPECT_EQ(Input::mousePositionDelta(), Vector2(30, -20));
    StepFrames(1);
    EXPECT_EQ(Input::mousePositionDelta(), Vector2::zero());
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(430, 280, 0));
}

// GetTouch takes a place in the list, not a finger id: finger 7 is at index 0 and finger 8 at
// index 1. Moving finger 7 from (100, 100) to (120, 90) gives the delta (20, -10).
TEST_F(InputDeviceTest, TouchPhasesFollowTheFingers) {
    device().BeginTouch(7, {100, 100});
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    device().MoveTouch(7, {120, 90});
    device().BeginTouch(8, {300, 50});
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, -10));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    device().EndTouch(7);
    device().CancelTouch(8);
    StepFrames(1);
    // Fingers that ended or were cancelled stay in the list for one more frame, so that their last
    // phase can be read, and are gone in the next.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);

    StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

// Works like the key tap above: the end waits for a frame, so that Began is seen before Ended.
TEST_F(InputDeviceTest, QuickTapBetweenFramesBeginsThenEnds) {
    device().BeginTouch(1, {10, 10});
    device().EndTouch(1);
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

// SetTouches takes the complete set of fingers. Finger 1 is missing from the second list and so
// ends, still at index 0 for that frame, while finger 2 moves from x 20 to 25.
TEST_F(InputDeviceTest, WholeTouchListEndsMissingFingers) {
    device().SetTouches({{1, {10, 10}}, {2, {20, 20}}});
    StepFrames(1);
    device().SetTouches({{2, {25, 20}}});
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
}

// A bad index gives a touch with finger id -1 and one error line, so the caller can go on.
TEST_F(InputDeviceTest, TouchOutOfRangeIsReportedNotFatal) {
    StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Input.GetTouch: index 0 is out of range (0 touches)"});
}

TEST_F(InputDeviceTest, GamepadAxesAreClampedAndAccelerationIsSampled) {
    device().SetGamepadAxis(engine::GamepadAxis::RightTrigger, 1.7f);
    device().SetAcceleration({0.1f, -0.9f, 0.2f});
    StepFrames(1);
    EXPECT_EQ(Input::GetGamepadAxis(engine::GamepadAxis::RightTrigger), 1.0f);
    EXPECT_EQ(Input::acceleration(), engine::Vector3(0.1f, -0.9f, 0.2f));
}

// ReleaseAll gives held keys a normal up edge in the next frame, but touches end as Canceled,
// which lets game code tell them from a finger that was lifted.
TEST_F(InputDeviceTest, LosingFocusReleasesEverything) {
    Press(KeyCode::W);
    device().BeginTouch(3, {1, 1});
    StepFrames(1);
    device().ReleaseAll();
    StepFrames(1);
    ExpectKey(KeyCode::W, {false, false, true}, "after focus loss");
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputDeviceTest, MobileFlagComesFromTheApplication) {
    EXPECT_FALSE(device().isMobilePlatform());
    engine::Application::SetMobilePlatform(true);
    // No frame is stepped in between, so the flag is read from the application on each call and
    // not sampled.
    EXPECT_TRUE(device().isMobilePlatform());
}

}  // namespace
