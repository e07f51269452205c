#pragma once

#include <optional>
#include <string_view>

#include "platform/input/GamepadAxis.h"
#include "platform/input/KeyCode.h"

namespace engine {

// How the browser's keys and gamepads read as the engine's inputs. Keys go by their physical
// position (KeyboardEvent.code: "KeyA", "ArrowUp", "Digit1"), so WASD stays where it is on any
// keyboard layout. Gamepads go by the Gamepad API's standard mapping.
class WebKeyMap {
public:
    // nullopt for a key the engine has no code for (the keypad's digits, media keys, "").
    static std::optional<KeyCode> Key(std::string_view code);
    // Standard-mapping button index; nullopt for the triggers (read as axes), the home button
    // and anything out of range.
    static std::optional<KeyCode> GamepadButton(int button);
    // Standard-mapping stick axis index (0..3); nullopt for any other.
    static std::optional<GamepadAxis> GamepadStickAxis(int axis);
    // The Gamepad API reports +y pulled towards the player; the engine wants +y pushed away.
    static float GamepadStickValue(int axis, double value);

    // The standard mapping's analogue trigger buttons, read as the engine's 0..1 trigger axes.
    static constexpr int kLeftTriggerButton = 6;
    static constexpr int kRightTriggerButton = 7;
};

}  // namespace engine
