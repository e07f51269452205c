#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Analogue gamepad inputs. Sticks read -1..1 with +y pushed away from the player; triggers 0..1.
enum class GamepadAxis { LeftStickX, LeftStickY, RightStickX, RightStickY, LeftTrigger, RightTrigger, Count };

inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

std::string_view GamepadAxisName(GamepadAxis axis);
// Case-insensitive; nullopt for a name that is not a gamepad axis.
std::optional<GamepadAxis> ParseGamepadAxis(std::string_view name);

}  // namespace engine
