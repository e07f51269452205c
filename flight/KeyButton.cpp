/*
 * Polls the named buttons and then the keys each frame, and invokes the button's click when one of
 * them has just gone down.
 */
#include "flight/KeyButton.h"

#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"

namespace Vantor {

void KeyButton::Awake() {
    _button = GetComponent<engine::Button>();
}

void KeyButton::Update() {
    // Keys must not get past a button that is currently not interactable.
    if (!_button || !_button->IsInteractable()) return;
    if (AnyPressedThisFrame()) _button->onClick.Invoke();
}

bool KeyButton::AnyPressedThisFrame() const {
    // Stops at the first hit, so several keys pressed in one frame still give a single click.
    for (const std::string& name : axis) {
        if (engine::VirtualInput::GetButtonDown(name)) return true;
    }
    for (engine::KeyCode key : keys) {
        if (engine::Input::GetKeyDown(key)) return true;
    }
    return false;
}

}  // namespace Vantor
