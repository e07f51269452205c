/*
 * Turns the browser's key codes and gamepad indices into the engine's enumerators, keeping no
 * state between calls. Key reads letters, digits and function keys by the pattern of their code
 * and looks the rest up in a table of names. The gamepad functions go by index, and
 * GamepadStickValue relies on the same axis numbers as GamepadStickAxis, so the two must change
 * together.
 */
#include "platform/backend/web/WebKeyMap.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// Counts on the enumerators after first being consecutive and in order, for the letters, the
// digits and F1 to F12. For "KeyD", by is 'D' - 'A' = 3.
KeyCode Offset(KeyCode first, int by) {
    return static_cast<KeyCode>(static_cast<int>(first) + by);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<KeyCode> WebKeyMap::Key(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return Offset(KeyCode::A, code[3] - 'A');
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && IsDigit(code[5]))
        return Offset(KeyCode::Alpha0, code[5] - '0');
    // The length admits one or two digits after the F. "F12" reads 1, then 1 * 10 + 2 = 12, and
    // lands 11 past F1; "F0" and "F13" fall outside the range and give nullopt.
    if ((code.size() == 2 || code.size() == 3) && code[0] == 'F' && IsDigit(code[1])) {
        int number = code[1] - '0';
        if (code.size() == 3) {
            if (!IsDigit(code[2])) return std::nullopt;
            number = number * 10 + (code[2] - '0');
        }
        if (number >= 1 && number <= 12) return Offset(KeyCode::F1, number - 1);
        return std::nullopt;
    }
    static constexpr std::pair<std::string_view, KeyCode> kNamed[] = {
        {"ArrowUp", KeyCode::UpArrow},
        {"ArrowDown", KeyCode::DownArrow},
        {"ArrowLeft", KeyCode::LeftArrow},
        {"ArrowRight", KeyCode::RightArrow},
        {"Space", KeyCode::Space},
        {"Escape", KeyCode::Escape},
        {"Enter", KeyCode::Return},
        {"NumpadEnter", KeyCode::Return},
        {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},
        {"Delete", KeyCode::Delete},
        {"ShiftLeft", KeyCode::LeftShift},
        {"ShiftRight", KeyCode::RightShift},
        {"ControlLeft", KeyCode::LeftControl},
        {"ControlRight", KeyCode::RightControl},
        {"AltLeft", KeyCode::LeftAlt},
        {"AltRight", KeyCode::RightAlt},
    };
    for (const auto& [name, key] : kNamed) {
        if (name == code) return key;
    }
    return std::nullopt;
}

std::optional<KeyCode> WebKeyMap::GamepadButton(int button) {
    // Index order of the standard mapping: face buttons, bumpers, triggers, back and start,
    // stick presses, the four directions, home.
    static constexpr std::optional<KeyCode> kButtons[] = {
        KeyCode::GamepadA,
        KeyCode::GamepadB,
        KeyCode::GamepadX,
        KeyCode::GamepadY,
        KeyCode::GamepadLeftShoulder,
        KeyCode::GamepadRightShoulder,
        std::nullopt,
        std::nullopt,
        KeyCode::GamepadBack,
        KeyCode::GamepadStart,
        KeyCode::GamepadLeftStick,
        KeyCode::GamepadRightStick,
        KeyCode::GamepadDPadUp,
        KeyCode::GamepadDPadDown,
        KeyCode::GamepadDPadLeft,
        KeyCode::GamepadDPadRight,
    };
    // The table ends at index 15, so the home button, 16, is turned away here before the lookup
    // could read past the end.
    if (button < 0 || button >= static_cast<int>(std::size(kButtons))) return std::nullopt;
    return kButtons[button];
}

std::optional<GamepadAxis> WebKeyMap::GamepadStickAxis(int axis) {
    switch (axis) {
        case 0:
            return GamepadAxis::LeftStickX;
        case 1:
            return GamepadAxis::LeftStickY;
        case 2:
            return GamepadAxis::RightStickX;
        case 3:
            return GamepadAxis::RightStickY;
        default:
            return std::nullopt;
    }
}

float WebKeyMap::GamepadStickValue(int axis, double value) {
    const float clamped = std::clamp(static_cast<float>(value), -1.0f, 1.0f);
    // Axes 1 and 3 are the vertical ones: a stick pushed fully away arrives as -1 and leaves as 1.
    return axis == 1 || axis == 3 ? -clamped : clamped;
}

}  // namespace engine
