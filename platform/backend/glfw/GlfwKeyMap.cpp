/*
 * Translates GLFW's key, gamepad button and gamepad axis numbers into the engine's own codes, and
 * rescales raw axis readings to the engine's conventions. The functions keep no state, so they can
 * be called in any order. The lookups return an empty optional for input the engine has no code
 * for, which callers must check before use. An axis takes two calls with the same GLFW number: one
 * for its identity, one for its value.
 */
#include "platform/backend/glfw/GlfwKeyMap.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>

namespace engine {
namespace {

// Steps through consecutive enumerators, so KeyCode must keep its letters, digits and function
// keys each in one unbroken ascending run, as GLFW does. Reordering them would silently map keys
// wrongly.
KeyCode Offset(KeyCode first, int by) {
    return static_cast<KeyCode>(static_cast<int>(first) + by);
}

}  // namespace

std::optional<KeyCode> GlfwKeyMap::Key(int glfwKey) {
    // For example, GLFW_KEY_C is 2 past GLFW_KEY_A and so gives the KeyCode 2 past A.
    if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z) return Offset(KeyCode::A, glfwKey - GLFW_KEY_A);
    if (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9) return Offset(KeyCode::Alpha0, glfwKey - GLFW_KEY_0);
    // GLFW also defines keys above F12; those fall through to the switch and come back empty.
    if (glfwKey >= GLFW_KEY_F1 && glfwKey <= GLFW_KEY_F12) return Offset(KeyCode::F1, glfwKey - GLFW_KEY_F1);
    switch (glfwKey) {
        case GLFW_KEY_UP:
            return KeyCode::UpArrow;
        case GLFW_KEY_DOWN:
            return KeyCode::DownArrow;
        case GLFW_KEY_LEFT:
            return KeyCode::LeftArrow;
        case GLFW_KEY_RIGHT:
            return KeyCode::RightArrow;
        case GLFW_KEY_SPACE:
            return KeyCode::Space;
        case GLFW_KEY_ESCAPE:
            return KeyCode::Escape;
        case GLFW_KEY_ENTER:
        // Both Enter keys give Return, so the game cannot tell the keypad's from the main one.
        case GLFW_KEY_KP_ENTER:
            return KeyCode::Return;
        case GLFW_KEY_BACKSPACE:
            return KeyCode::Backspace;
        case GLFW_KEY_TAB:
            return KeyCode::Tab;
        case GLFW_KEY_DELETE:
            return KeyCode::Delete;
        case GLFW_KEY_LEFT_SHIFT:
            return KeyCode::LeftShift;
        case GLFW_KEY_RIGHT_SHIFT:
            return KeyCode::RightShift;
        case GLFW_KEY_LEFT_CONTROL:
            return KeyCode::LeftControl;
        case GLFW_KEY_RIGHT_CONTROL:
            return KeyCode::RightControl;
        case GLFW_KEY_LEFT_ALT:
            return KeyCode::LeftAlt;
        case GLFW_KEY_RIGHT_ALT:
            return KeyCode::RightAlt;
        default:
            return std::nullopt;
    }
}

std::optional<KeyCode> GlfwKeyMap::GamepadButton(int glfwButton) {
    switch (glfwButton) {
        case GLFW_GAMEPAD_BUTTON_A:
            return KeyCode::GamepadA;
        case GLFW_GAMEPAD_BUTTON_B:
            return KeyCode::GamepadB;
        case GLFW_GAMEPAD_BUTTON_X:
            return KeyCode::GamepadX;
        case GLFW_GAMEPAD_BUTTON_Y:
            return KeyCode::GamepadY;
        case GLFW_GAMEPAD_BUTTON_LEFT_BUMPER:
            return KeyCode::GamepadLeftShoulder;
        case GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER:
            return KeyCode::GamepadRightShoulder;
        case GLFW_GAMEPAD_BUTTON_BACK:
            return KeyCode::GamepadBack;
        case GLFW_GAMEPAD_BUTTON_START:
            return KeyCode::GamepadStart;
        case GLFW_GAMEPAD_BUTTON_LEFT_THUMB:
            return KeyCode::GamepadLeftStick;
        case GLFW_GAMEPAD_BUTTON_RIGHT_THUMB:
            return KeyCode::GamepadRightStick;
        case GLFW_GAMEPAD_BUTTON_DPAD_UP:
            return KeyCode::GamepadDPadUp;
        case GLFW_GAMEPAD_BUTTON_DPAD_DOWN:
            return KeyCode::GamepadDPadDown;
        case GLFW_GAMEPAD_BUTTON_DPAD_LEFT:
            return KeyCode::GamepadDPadLeft;
        case GLFW_GAMEPAD_BUTTON_DPAD_RIGHT:
            return KeyCode::GamepadDPadRight;
        // GLFW's guide button ends up here too.
        default:
            return std::nullopt;
    }
}

std::optional<GamepadAxis> GlfwKeyMap::GamepadAxisFor(int glfwAxis) {
    switch (glfwAxis) {
        case GLFW_GAMEPAD_AXIS_LEFT_X:
            return GamepadAxis::LeftStickX;
        case GLFW_GAMEPAD_AXIS_LEFT_Y:
            return GamepadAxis::LeftStickY;
        case GLFW_GAMEPAD_AXIS_RIGHT_X:
            return GamepadAxis::RightStickX;
        case GLFW_GAMEPAD_AXIS_RIGHT_Y:
            return GamepadAxis::RightStickY;
        case GLFW_GAMEPAD_AXIS_LEFT_TRIGGER:
            return GamepadAxis::LeftTrigger;
        case GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER:
            return GamepadAxis::RightTrigger;
        default:
            return std::nullopt;
    }
}

// Clamps first, so the results stay in range even if a driver overshoots: -1 to 1 for sticks, 0 to
// 1 for triggers.
float GlfwKeyMap::GamepadAxisValue(int glfwAxis, float glfwValue) {
    const float value = std::clamp(glfwValue, -1.0f, 1.0f);
    switch (glfwAxis) {
        case GLFW_GAMEPAD_AXIS_LEFT_Y:
        case GLFW_GAMEPAD_AXIS_RIGHT_Y:
            // GLFW reports a stick pushed up as negative; the flip makes up positive.
            return -value;
        case GLFW_GAMEPAD_AXIS_LEFT_TRIGGER:
        case GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER:
            // GLFW triggers rest at -1 and reach 1 fully pressed. This maps -1 to 0, 0 to 0.5 and
            // 1 to 1, so a released trigger reads as zero.
            return 0.5f * (value + 1.0f);
        default:
            return value;
    }
}

}  // namespace engine
