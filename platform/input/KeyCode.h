#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Every digital input the device reports: keyboard keys, mouse buttons and gamepad buttons share
// one code space, so a named axis can bind any of them as a positive or negative key.
enum class KeyCode {
    None,
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, Escape, Return, Backspace, Tab, Delete,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Mouse0, Mouse1, Mouse2,  // left, right, middle
    GamepadA, GamepadB, GamepadX, GamepadY,
    GamepadLeftShoulder, GamepadRightShoulder, GamepadBack, GamepadStart,
    GamepadLeftStick, GamepadRightStick,
    GamepadDPadUp, GamepadDPadDown, GamepadDPadLeft, GamepadDPadRight,
    // clang-format on
    Count
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// The name used in input configuration files ("A", "Space", "LeftArrow", "GamepadBack").
std::string_view KeyCodeName(KeyCode key);
// Case-insensitive; nullopt for a name that is not a key.
std::optional<KeyCode> ParseKeyCode(std::string_view name);

}  // namespace engine
