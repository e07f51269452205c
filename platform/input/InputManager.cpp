/*
 * Evaluates named axes and buttons from the device snapshot and answers queries by name. SetConfig
 * makes one state per binding, at the same index, and maps each name to the indices of its
 * bindings, so a name can have several sources. Update refreshes the states after each snapshot;
 * an axis query then takes the entry of largest magnitude, and a button query is true if any entry
 * agrees.
 */
#include "platform/input/InputManager.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/input/InputDevice.h"
#include "platform/math/Mathf.h"

namespace engine {
namespace {

bool Held(const InputDevice& device, KeyCode key) {
    return key != KeyCode::None && device.GetKey(key);
}
bool WentDown(const InputDevice& device, KeyCode key) {
    return key != KeyCode::None && device.GetKeyDown(key);
}
bool WentUp(const InputDevice& device, KeyCode key) {
    return key != KeyCode::None && device.GetKeyUp(key);
}

// Rescales what lies beyond the dead zone to the full range, so the stick does not jump from 0
// to the dead zone's edge as it leaves it.
float ApplyDeadZone(float value, float deadZone) {
    const float magnitude = Mathf::Abs(value);
    // A dead zone of 1 or more must return here, as the division below would be by zero or a
    // negative number. With 0.19, a reading of 0.595 gives 0.405 / 0.81 = 0.5.
    if (magnitude <= deadZone || deadZone >= 1.0f) return 0.0f;
    return Mathf::Sign(value) * Mathf::Min((magnitude - deadZone) / (1.0f - deadZone), 1.0f);
}

}  // namespace

InputManager::InputManager(InputConfig config) {
    SetConfig(std::move(config));
}

void InputManager::SetConfig(InputConfig config) {
    _config = std::move(config);
    // Must stay the same length as the axes, since both are read with one index. Ramps and edges
    // in progress start over from zero.
    _states.assign(_config.axes.size(), AxisState{});
    _byName.clear();
    for (size_t i = 0; i < _config.axes.size(); ++i) _byName[_config.axes[i].name].push_back(i);
}

void InputManager::Update(const InputDevice& device, float dt) {
    for (size_t i = 0; i < _config.axes.size(); ++i) {
        const InputAxisBinding& b = _config.axes[i];
        AxisState& s = _states[i];
        // Only the positive keys drive the button state; the negative ones affect just the axis
        // value.
        s.held = Held(device, b.positive) || Held(device, b.altPositive);
        s.down = WentDown(device, b.positive) || WentDown(device, b.altPositive);
        s.up = WentUp(device, b.positive) || WentUp(device, b.altPositive);
        switch (b.type) {
            case InputAxisType::KeyOrButton: {
                const bool negative = Held(device, b.negative) || Held(device, b.altNegative);
                // Opposite keys held together cancel to 0, so the value then falls back at the
                // gravity rate.
                const float target = (s.held ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
                s.raw = target;
                if (target != 0.0f) {
                    // With snap, pressing positive at -0.6 starts from 0; without it the value
                    // climbs up from -0.6. At sensitivity 3 and a dt of 0.02, each update moves it
                    // by 0.06.
                    if (b.snap && s.value != 0.0f && Mathf::Sign(s.value) != Mathf::Sign(target))
                        s.value = 0.0f;
                    s.value = Mathf::MoveTowards(s.value, target, b.sensitivity * dt);
                } else {
                    s.value = Mathf::MoveTowards(s.value, 0.0f, b.gravity * dt);
                }
                break;
            }
            case InputAxisType::PointerMovement: {
                const Vector2 movement = device.pointerDelta();
                // Not scaled by dt, because the delta is already the whole movement of the frame.
                s.raw = (b.pointerAxis == PointerAxis::X ? movement.x : movement.y) * b.sensitivity;
                s.value = s.raw;
                break;
            }
            case InputAxisType::JoystickAxis: {
                // The raw value leaves out sensitivity here, unlike for pointer movement.
                s.raw = ApplyDeadZone(device.GetGamepadAxis(b.gamepadAxis), b.deadZone);
                s.value = s.raw * b.sensitivity;
                break;
            }
        }
    }
}

const std::vector<size_t>* InputManager::Find(const std::string& name, const char* kind) {
    const auto it = _byName.find(name);
    if (it != _byName.end()) return &it->second;
    // The insert succeeds once per kind and name, so a query repeated every frame logs a single
    // error.
    if (_reported.insert(std::string(kind) + ':' + name).second) {
        Log::Error(std::string("Input: ") + kind + " \"" + name +
                   "\" is not defined in the input configuration");
    }
    return nullptr;
}

float InputManager::Combined(const std::string& name, bool raw) {
    const auto* entries = Find(name, "axis");
    if (!entries) return 0.0f;
    float best = 0.0f;
    for (size_t i : *entries) {
        const float v = raw ? _states[i].raw : _states[i].value;
        const float signedValue = _config.axes[i].invert ? -v : v;
        // The strict comparison lets the earlier entry win a tie: 1 and then -1 gives 1, while 0.4
        // and -0.7 gives -0.7.
        if (Mathf::Abs(signedValue) > Mathf::Abs(best)) best = signedValue;
    }
    return best;
}

template <class F>
bool InputManager::AnyEntry(const std::string& name, F&& test) {
    const auto* entries = Find(name, "button");
    if (!entries) return false;
    for (size_t i : *entries) {
        if (test(_states[i])) return true;
    }
    return false;
}

float InputManager::GetAxis(const std::string& name) {
    return Combined(name, false);
}
float InputManager::GetAxisRaw(const std::string& name) {
    return Combined(name, true);
}
bool InputManager::GetButton(const std::string& name) {
    return AnyEntry(name, [](const AxisState& s) { return s.held; });
}
bool InputManager::GetButtonDown(const std::string& name) {
    return AnyEntry(name, [](const AxisState& s) { return s.down; });
}
bool InputManager::GetButtonUp(const std::string& name) {
    return AnyEntry(name, [](const AxisState& s) { return s.up; });
}

void InputManager::UseButtonDown(const std::string& name) {
    const auto it = _byName.find(name);
    if (it == _byName.end()) return;
    // Later queries in this frame no longer see the press, while held stays as it was. The next
    // Update works the edge out afresh from the device.
    for (size_t i : it->second) _states[i].down = false;
}

}  // namespace engine
