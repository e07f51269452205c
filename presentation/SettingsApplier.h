#pragma once

#include "platform/core/Component.h"

namespace Vantor {

// Puts the stored settings into effect: the music and effects volumes on their buses, and the
// picture's quality rung, full screen and vertical sync through the application. The game
// applies them all as it starts, and the settings screen again after each change. As a
// component it also answers F11, which switches between full screen and a window (and keeps
// the choice) where the platform has both.
class SettingsApplier : public engine::Component {
public:
    static void ApplyAll();
    static void ApplySound();
    static void ApplyDisplay();
    // Switches full screen on or off and keeps the choice; nothing where there is no choice.
    static void ToggleFullScreen();

    void Update() override;
};

}  // namespace Vantor
