/*
 * Forwards static calls to the input device of the current engine and keeps no state of its own.
 * Axes and buttons asked for by name go through the device's named inputs, while keys, pointer,
 * touches and acceleration are read from the device directly. Mouse buttons are turned into key
 * codes first and then take the same path as keys.
 */
#include "platform/input/Input.h"

#include "platform/core/Log.h"
#include "platform/input/InputDevice.h"

namespace engine {
namespace {

// Looked up on every call, so the answer follows whichever engine is current.
InputDevice& Device() {
    return Engine::Current().System<InputDevice>();
}

// Relies on the three mouse key codes being consecutive: button 2 gives Mouse0 + 2. A number
// outside 0 to 2 becomes KeyCode::None instead of running into a neighbouring key.
KeyCode MouseKey(int button) {
    if (button < 0 || button > 2) return KeyCode::None;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

}  // namespace

float Input::GetAxis(const std::string& axisName) {
    return Device().namedInputs().GetAxis(axisName);
}
float Input::GetAxisRaw(const std::string& axisName) {
    return Device().namedInputs().GetAxisRaw(axisName);
}
bool Input::GetButton(const std::string& buttonName) {
    return Device().namedInputs().GetButton(buttonName);
}
bool Input::GetButtonDown(const std::string& buttonName) {
    return Device().namedInputs().GetButtonDown(buttonName);
}
bool Input::GetButtonUp(const std::string& buttonName) {
    return Device().namedInputs().GetButtonUp(buttonName);
}

bool Input::GetKey(KeyCode key) {
    return Device().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return Device().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return Device().GetKeyUp(key);
}
bool Input::anyKey() {
    return Device().anyKey();
}
bool Input::anyKeyDown() {
    return Device().anyKeyDown();
}

bool Input::GetMouseButton(int button) {
    return Device().GetKey(MouseKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return Device().GetKeyDown(MouseKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return Device().GetKeyUp(MouseKey(button));
}

Vector3 Input::mousePosition() {
    const Vector2 p = Device().pointerPosition();
    return {p.x, p.y, 0.0f};
}
Vector2 Input::mousePositionDelta() {
    return Device().pointerDelta();
}

float Input::GetGamepadAxis(GamepadAxis axis) {
    return Device().GetGamepadAxis(axis);
}

int Input::touchCount() {
    return Device().touchCount();
}

Touch Input::GetTouch(int index) {
    const auto& list = Device().touches();
    // The size is cast to int so that the comparison stays signed; an empty list refuses every
    // index, 0 included.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range (" +
                   std::to_string(list.size()) + " touches)");
        return Touch{};
    }
    return list[static_cast<size_t>(index)];
}

// Gives the device's own list by reference, where GetTouch returns a copy; copy what must be kept.
const std::vector<Touch>& Input::touches() {
    return Device().touches();
}

Vector3 Input::acceleration() {
    return Device().acceleration();
}

}  // namespace engine
