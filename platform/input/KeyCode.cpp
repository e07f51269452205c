/*
 * Converts between KeyCode values and the key names of configuration files, using one constant
 * table for both directions.
 */
#include "platform/input/KeyCode.h"

#include <array>

#include "platform/input/EnumNames.h"

namespace engine {
namespace {

// Names are matched by position: "A" sits at index 1 because KeyCode::A is 1. A key added, removed
// or moved in the enum needs the same change here. One string too many fails to compile, but one
// too few compiles and leaves an empty name at the end.
constexpr EnumNames<KeyCode, kKeyCodeCount> kNames(
    std::array<std::string_view, kKeyCodeCount>{
        // clang-format off
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Space", "Escape", "Return", "Backspace", "Tab", "Delete",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Mouse0", "Mouse1", "Mouse2",
    "GamepadA", "GamepadB", "GamepadX", "GamepadY",
    "GamepadLeftShoulder", "GamepadRightShoulder", "GamepadBack", "GamepadStart",
    "GamepadLeftStick", "GamepadRightStick",
    "GamepadDPadUp", "GamepadDPadDown", "GamepadDPadLeft", "GamepadDPadRight",
        // clang-format on
    },
    "None");

}  // namespace

std::string_view KeyCodeName(KeyCode value) {
    return kNames.NameOf(value);
}

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
    return kNames.Parse(name);
}

}  // namespace engine
