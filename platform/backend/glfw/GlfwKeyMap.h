#pragma once

#include <optional>

#include "platform/input/GamepadAxis.h"
#include "platform/input/KeyCode.h"

namespace engine {

// How GLFW's key, gamepad button and gamepad axis codes read as the engine's inputs.
class GlfwKeyMap {
public:
    // nullopt for a key the engine has no code for (the keypad, media keys, GLFW_KEY_UNKNOWN).
    static std::optional<KeyCode> Key(int glfwKey);
    // GLFW_GAMEPAD_BUTTON_*; nullopt for the guide button and anything out of range.
    static std::optional<KeyCode> GamepadButton(int glfwButton);
    // GLFW_GAMEPAD_AXIS_*; nullopt out of range.
    static std::optional<GamepadAxis> GamepadAxisFor(int glfwAxis);
    // GLFW reports sticks with +y pulled towards the player and triggers from -1 (released) to
    // 1; the engine wants +y pushed away and triggers from 0 to 1.
    static float GamepadAxisValue(int glfwAxis, float glfwValue);
};

}  // namespace engine
