/*
 * Converts gamepad axes to their configuration names and back through one table.
 */
#include "platform/input/GamepadAxis.h"

#include <array>

#include "platform/input/EnumNames.h"

namespace engine {
namespace {

// The order must follow the enum: RightStickX has value 2 and so stands third. A list that is too
// short still compiles and ends in empty names.
constexpr EnumNames<GamepadAxis, kGamepadAxisCount> kNames(
    std::array<std::string_view, kGamepadAxisCount>{
        "LeftStickX",
        "LeftStickY",
        "RightStickX",
        "RightStickY",
        "LeftTrigger",
        "RightTrigger",
    },
    "?");

}  // namespace

std::string_view GamepadAxisName(GamepadAxis value) {
    return kNames.NameOf(value);
}

std::optional<GamepadAxis> ParseGamepadAxis(std::string_view name) {
    return kNames.Parse(name);
}

}  // namespace engine
