#pragma once

#include "platform/math/Vector2.h"

namespace engine {

class InputDevice;
class UISystem;

// A touch screen as a backend sees it: fingers landing, moving, lifting or being taken by the
// system. Each event reaches both the device's touch list and the interface's pointer routing
// under the same finger number, which is what on-screen controls rely on to match a press to a
// finger of the touch list. The browser backend feeds it; headless tests and bots use it to
// touch the game the way a player does.
class TouchScreen {
public:
    TouchScreen(InputDevice& input, UISystem& ui) : _input(input), _ui(ui) {}

    void Down(int finger, Vector2 screenPosition);
    void Move(int finger, Vector2 screenPosition);
    void Up(int finger, Vector2 screenPosition);
    // The system took the finger (a notification, a gesture): it ends without a click.
    void Cancel(int finger);

private:
    InputDevice& _input;
    UISystem& _ui;
};

}  // namespace engine
