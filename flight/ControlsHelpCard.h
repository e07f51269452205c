#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Vantor {

// The card that tells the player how to fly with the controls in force: which way each key,
// the mouse, the touch stick, the device's tilt or a gamepad turns the aeroplane, inverted
// pitch included. Its words are written afresh each time it shows, since the player may have
// changed the scheme on the controls panel since. The back key (Escape, the gamepad's Back) and
// the gamepad's B close it as its DONE button does. It closes after the frame's per-frame steps,
// so the pause control, which reads the same key, still finds time stopped under the card and
// leaves it be instead of opening the pause panel as the card goes.
class ControlsHelpCard : public engine::Component {
public:
    // The choices that decide what the card says.
    struct Scheme {
        bool touchScreen = false;  // the mobile input configuration: touch stick or tilt
        bool tilt = false;
        bool roll = true;
        bool mouse = false;
        bool inversePitch = false;
    };

    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> doneButton;

    // The scheme the game flies with now: the control preferences and the input configuration.
    static Scheme SchemeInForce();
    // The card's words for a scheme, one control a line.
    static std::string Describe(const Scheme& scheme);

protected:
    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace Vantor
