/*
 * Checks the translation from GLFW's numbers for keys, gamepad buttons and axes to the engine's
 * own codes. Each lookup returns an optional that is empty when a number has no engine code, and
 * the tests call it without a window or any GLFW setup. Keys and axes are compared with
 * hand-written pairs, while the buttons are swept over their whole range to find two that share a
 * code. Axis values get their own check, since the two sides differ in sign and range.
 */
#include "platform/backend/glfw/GlfwKeyMap.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace engine {
namespace {

// The key map is many-to-one: the main Enter key and the keypad one both give Return. Uniqueness
// is therefore not demanded here, as it is for the gamepad buttons.
TEST(GlfwKeyMapTest, KeysMapToTheirEngineCodes) {
    struct Case {
        int glfw;
        KeyCode expected;
    };
    const Case cases[] = {
        {GLFW_KEY_A, KeyCode::A},
        {GLFW_KEY_M, KeyCode::M},
        {GLFW_KEY_Z, KeyCode::Z},
        {GLFW_KEY_0, KeyCode::Alpha0},
        {GLFW_KEY_9, KeyCode::Alpha9},
        {GLFW_KEY_F1, KeyCode::F1},
        {GLFW_KEY_F12, KeyCode::F12},
        {GLFW_KEY_UP, KeyCode::UpArrow},
        {GLFW_KEY_DOWN, KeyCode::DownArrow},
        {GLFW_KEY_LEFT, KeyCode::LeftArrow},
        {GLFW_KEY_RIGHT, KeyCode::RightArrow},
        {GLFW_KEY_SPACE, KeyCode::Space},
        {GLFW_KEY_ESCAPE, KeyCode::Escape},
        {GLFW_KEY_ENTER, KeyCode::Return},
        {GLFW_KEY_KP_ENTER, KeyCode::Return},
        {GLFW_KEY_BACKSPACE, KeyCode::Backspace},
        {GLFW_KEY_TAB, KeyCode::Tab},
        {GLFW_KEY_DELETE, KeyCode::Delete},
        {GLFW_KEY_LEFT_SHIFT, KeyCode::LeftShift},
        {GLFW_KEY_RIGHT_SHIFT, KeyCode::RightShift},
        {GLFW_KEY_LEFT_CONTROL, KeyCode::LeftControl},
        {GLFW_KEY_RIGHT_CONTROL, KeyCode::RightControl},
        {GLFW_KEY_LEFT_ALT, KeyCode::LeftAlt},
        {GLFW_KEY_RIGHT_ALT, KeyCode::RightAlt},
    };
    for (const Case& c : cases) {
        // Comparing whole optionals makes a lost mapping fail as a plain mismatch, with no empty
        // optional dereferenced.
        EXPECT_EQ(GlfwKeyMap::Key(c.glfw), std::optional<KeyCode>(c.expected)) << "GLFW key " << c.glfw;
    }
}

TEST(GlfwKeyMapTest, KeysWithoutAnEngineCodeAreIgnored) {
    // GLFW_KEY_UNKNOWN is -1, so the lookup has to cope with a negative number as well as with
    // real keys it has no code for.
    for (int glfw : {GLFW_KEY_UNKNOWN, GLFW_KEY_KP_5, GLFW_KEY_F13, GLFW_KEY_MENU, GLFW_KEY_APOSTROPHE}) {
        EXPECT_EQ(GlfwKeyMap::Key(glfw), std::nullopt) << "GLFW key " << glfw;
    }
}

TEST(GlfwKeyMapTest, EveryGamepadButtonButTheGuideHasItsOwnCode) {
    std::set<KeyCode> seen;
    // GLFW_GAMEPAD_BUTTON_LAST is itself a valid button, hence <= and not <.
    for (int button = 0; button <= GLFW_GAMEPAD_BUTTON_LAST; ++button) {
        const auto code = GlfwKeyMap::GamepadButton(button);
        if (button == GLFW_GAMEPAD_BUTTON_GUIDE) {
            EXPECT_EQ(code, std::nullopt);
            continue;
        }
        // Must stop the test on failure, because the next line dereferences the code.
        ASSERT_TRUE(code.has_value()) << "button " << button;
        // insert() gives false in second when the code is already in the set, which means an
        // earlier button took it.
        EXPECT_TRUE(seen.insert(*code).second) << "button " << button << " shares a code";
    }
    // Distinct codes alone would let two swapped buttons pass, so a few pairs are pinned by name.
    EXPECT_EQ(GlfwKeyMap::GamepadButton(GLFW_GAMEPAD_BUTTON_A), KeyCode::GamepadA);
    EXPECT_EQ(GlfwKeyMap::GamepadButton(GLFW_GAMEPAD_BUTTON_BACK), KeyCode::GamepadBack);
    EXPECT_EQ(GlfwKeyMap::GamepadButton(GLFW_GAMEPAD_BUTTON_LEFT_BUMPER), KeyCode::GamepadLeftShoulder);
    EXPECT_EQ(GlfwKeyMap::GamepadButton(GLFW_GAMEPAD_BUTTON_DPAD_LEFT), KeyCode::GamepadDPadLeft);
    EXPECT_EQ(GlfwKeyMap::GamepadButton(GLFW_GAMEPAD_BUTTON_LAST + 1), std::nullopt);
}

TEST(GlfwKeyMapTest, GamepadAxesReadInTheEnginesDirectionsAndRanges) {
    struct Case {
        int glfwAxis;
        float glfwValue;
        GamepadAxis axis;
        float expected;
    };
    // Stick Y changes sign, so 0.25 reads as -0.25. Triggers go from -1..1 to 0..1 as (v + 1) / 2,
    // so 0.0 reads as 0.5. With -1.5 that gives -0.25, which is held to 0.
    const Case cases[] = {
        {GLFW_GAMEPAD_AXIS_LEFT_X, 0.5f, GamepadAxis::LeftStickX, 0.5f},
        {GLFW_GAMEPAD_AXIS_RIGHT_X, -1.0f, GamepadAxis::RightStickX, -1.0f},
        // Pushed away from the player: GLFW says -1, the engine +1.
        {GLFW_GAMEPAD_AXIS_LEFT_Y, -1.0f, GamepadAxis::LeftStickY, 1.0f},
        {GLFW_GAMEPAD_AXIS_RIGHT_Y, 0.25f, GamepadAxis::RightStickY, -0.25f},
        // Triggers: released, half and fully pulled.
        {GLFW_GAMEPAD_AXIS_LEFT_TRIGGER, -1.0f, GamepadAxis::LeftTrigger, 0.0f},
        {GLFW_GAMEPAD_AXIS_LEFT_TRIGGER, 0.0f, GamepadAxis::LeftTrigger, 0.5f},
        {GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER, 1.0f, GamepadAxis::RightTrigger, 1.0f},
        // A driver slightly out of range is held to it.
        {GLFW_GAMEPAD_AXIS_LEFT_X, 1.2f, GamepadAxis::LeftStickX, 1.0f},
        {GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER, -1.5f, GamepadAxis::RightTrigger, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlfwKeyMap::GamepadAxisFor(c.glfwAxis), std::optional<GamepadAxis>(c.axis)) << c.glfwAxis;
        EXPECT_FLOAT_EQ(GlfwKeyMap::GamepadAxisValue(c.glfwAxis, c.glfwValue), c.expected)
            << "axis " << c.glfwAxis << " at " << c.glfwValue;
    }
    EXPECT_EQ(GlfwKeyMap::GamepadAxisFor(GLFW_GAMEPAD_AXIS_LAST + 1), std::nullopt);
}

}  // namespace
}  // namespace engine
