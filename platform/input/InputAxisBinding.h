#pragma once

#include <string>

#include "platform/input/GamepadAxis.h"
#include "platform/input/KeyCode.h"

namespace engine {

enum class InputAxisType {
    KeyOrButton,      // keys or buttons drive the value towards -1/+1 and back with gravity
    PointerMovement,  // the pointer's movement this frame times the sensitivity
    JoystickAxis,     // a gamepad axis with dead zone, sensitivity and invert
};

enum class PointerAxis { X, Y };

// One entry of the input configuration. Several entries may share a name; the named input then
// reads whichever entry has the largest magnitude.
struct InputAxisBinding {
    std::string name;
    InputAxisType type = InputAxisType::KeyOrButton;
    KeyCode positive = KeyCode::None;
    KeyCode negative = KeyCode::None;
    KeyCode altPositive = KeyCode::None;
    KeyCode altNegative = KeyCode::None;
    GamepadAxis gamepadAxis = GamepadAxis::LeftStickX;  // JoystickAxis only
    PointerAxis pointerAxis = PointerAxis::X;           // PointerMovement only
    float gravity = 3.0f;                               // units per second back to 0 with no key held
    float sensitivity = 3.0f;  // key axes: units per second towards the target; others: a scale
    float deadZone = 0.001f;   // joystick magnitudes at or below this read 0
    bool snap = false;         // a key axis reversing direction jumps to 0 first
    bool invert = false;

    bool operator==(const InputAxisBinding&) const = default;

    // An entry of the given type with that type's usual settings.
    static InputAxisBinding Keys(std::string name, KeyCode negative, KeyCode positive);
    static InputAxisBinding Joystick(std::string name, GamepadAxis axis);
    static InputAxisBinding Pointer(std::string name, PointerAxis axis);
};

}  // namespace engine
