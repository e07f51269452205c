#include "platform/ui/TouchScreen.h"

#include "platform/input/InputDevice.h"
#include "platform/ui/UISystem.h"

namespace engine {
namespace {
// Lifted away from every widget, so the press ends without a click.
const Vector2 kNowhere(-1.0e6f, -1.0e6f);
}  // namespace

void TouchScreen::Down(int finger, Vector2 screenPosition) {
    _input.BeginTouch(finger, screenPosition);
    _ui.PointerDown(finger, screenPosition);
}

void TouchScreen::Move(int finger, Vector2 screenPosition) {
    _input.MoveTouch(finger, screenPosition);
    _ui.PointerMove(finger, screenPosition);
}

void TouchScreen::Up(int finger, Vector2 screenPosition) {
    _input.EndTouch(finger);
    _ui.PointerUp(finger, screenPosition);
}

void TouchScreen::Cancel(int finger) {
    _input.CancelTouch(finger);
    _ui.PointerUp(finger, kNowhere);
}

}  // namespace engine
