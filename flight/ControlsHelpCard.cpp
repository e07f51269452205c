#include "flight/ControlsHelpCard.h"

#include "flight/ControlsPrefs.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Vantor {

ControlsHelpCard::Scheme ControlsHelpCard::SchemeInForce() {
    Scheme scheme;
    scheme.touchScreen = engine::VirtualInput::activeInputMethod() == engine::ActiveInputMethod::Touch;
    scheme.tilt = ControlsPrefs::IsTiltEnabled();
    scheme.roll = ControlsPrefs::IsRollEnabled();
    scheme.mouse = ControlsPrefs::IsMouseEnabled();
    scheme.inversePitch = ControlsPrefs::IsInversePitch();
    return scheme;
}

// Every pitch input goes through the one pitch axis, whose sign inverted pitch flips; the
// mouse's own movement is added after the flip and never inverted. A positive pitch puts the
// nose down: W, the gamepad's stick pushed away, the touch stick pulled down and the top of the
// device leaned away from the player all give one.
std::string ControlsHelpCard::Describe(const Scheme& scheme) {
    const bool inverted = scheme.inversePitch;
    std::string lines;
    const auto line = [&lines](const std::string& words) {
        if (!lines.empty()) lines += '\n';
        lines += words;
    };
    // A heading for each device, with a gap before all but the first.
    const auto heading = [&lines, &line](const std::string& device) {
        if (!lines.empty()) lines += '\n';
        line(device);
    };
    // With roll control off the wings level themselves and sideways input does nothing.
    const std::string noRoll = "nothing (the wings level themselves)";
    if (scheme.touchScreen) {
        if (scheme.tilt) {
            line("Tilt left/right: " + std::string(scheme.roll ? "bank and turn" : noRoll));
            line(inverted ? "Lean the top away from you: nose up; toward you: nose down"
                          : "Lean the top away from you: nose down; toward you: nose up");
            line("Tilt counts from how you held the device as it calibrated");
        } else {
            line(inverted ? "Stick up: nose down    Stick down: nose up (climb)"
                          : "Stick up: nose up (climb)    Stick down: nose down");
            line("Stick left/right: " + std::string(scheme.roll ? "bank and turn" : noRoll));
        }
        line("BRAKE button: air brakes    II: pause");
        return lines;
    }
    if (scheme.mouse) {
        heading("MOUSE");
        line("Mouse up: nose down    Mouse down: nose up");
        if (scheme.roll) line("Mouse left/right: bank");
    }
    heading("KEYBOARD");
    line(inverted ? "W: nose up    S: nose down" : "W: nose down    S: nose up");
    line(scheme.roll ? "A / D: bank left / right    Q / E: yaw left / right"
                     : "Q / E: turn left / right (the wings level themselves)");
    line("Space: air brakes    Esc: pause");
    heading("GAMEPAD");
    line(inverted ? "Left stick forward: nose up    back: nose down"
                  : "Left stick forward: nose down    back: nose up");
    if (scheme.roll) {
        line("Left stick left/right: bank    Shoulders: yaw");
        line("X: air brakes    Back: pause");
    } else {
        line("Shoulders: turn    X: air brakes    Back: pause");
    }
    return lines;
}

void ControlsHelpCard::OnEnable() {
    if (text) text->text = Describe(SchemeInForce());
}

void ControlsHelpCard::LateUpdate() {
    if (!doneButton) return;
    if (engine::VirtualInput::GetButtonDown("Cancel") || engine::Input::GetKeyDown(engine::KeyCode::GamepadB))
        doneButton->Press();
}

}  // namespace Vantor
