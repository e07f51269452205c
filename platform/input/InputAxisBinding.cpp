/*
 * Makes bindings with the usual settings of each type, which the caller may then adjust field by
 * field.
 */
#include "platform/input/InputAxisBinding.h"

#include <utility>

namespace engine {

InputAxisBinding InputAxisBinding::Keys(std::string name, KeyCode negative, KeyCode positive) {
    InputAxisBinding b;
    b.name = std::move(name);
    b.type = InputAxisType::KeyOrButton;
    b.negative = negative;
    b.positive = positive;
    // At 3 units per second a held key goes from 0 to 1 in a third of a second, and back as fast.
    b.gravity = 3.0f;
    b.sensitivity = 3.0f;
    b.deadZone = 0.001f;
    b.snap = true;
    return b;
}

InputAxisBinding InputAxisBinding::Joystick(std::string name, GamepadAxis axis) {
    InputAxisBinding b;
    b.name = std::move(name);
    b.type = InputAxisType::JoystickAxis;
    b.gamepadAxis = axis;
    b.gravity = 0.0f;
    b.sensitivity = 1.0f;
    // A stick resting at 0.15 reads 0.
    b.deadZone = 0.19f;
    b.snap = false;
    return b;
}

InputAxisBinding InputAxisBinding::Pointer(std::string name, PointerAxis axis) {
    InputAxisBinding b;
    b.name = std::move(name);
    b.type = InputAxisType::PointerMovement;
    b.pointerAxis = axis;
    b.gravity = 0.0f;
    // A movement of 20 in one frame scales to 20 * 0.1 = 2.
    b.sensitivity = 0.1f;
    b.deadZone = 0.0f;
    b.snap = false;
    return b;
}

}  // namespace engine
