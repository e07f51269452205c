#include "platform/input/GamepadAxis.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

constexpr std::array<std::string_view, kGamepadAxisCount> kNames = {
    "LeftStickX", "LeftStickY", "RightStickX", "RightStickY", "LeftTrigger", "RightTrigger",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::string_view GamepadAxisName(GamepadAxis axis) {
    const int index = static_cast<int>(axis);
    return index >= 0 && index < kGamepadAxisCount ? kNames[static_cast<size_t>(index)]
                                                   : std::string_view("?");
}

std::optional<GamepadAxis> ParseGamepadAxis(std::string_view name) {
    for (int i = 0; i < kGamepadAxisCount; ++i) {
        if (SameIgnoringCase(name, kNames[static_cast<size_t>(i)])) return static_cast<GamepadAxis>(i);
    }
    return std::nullopt;
}

}  // namespace engine
