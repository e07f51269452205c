/*
 * Drives a virtual button from touches, registering it on enable and removing it on disable. The
 * pointer id records which finger holds it.
 */
#include "flight/AirBrakeButton.h"

#include "platform/input/VirtualInput.h"
#include "platform/ui/PointerEventData.h"

namespace Vantor {

void AirBrakeButton::OnEnable() {
    _button = std::make_shared<engine::VirtualButton>(buttonName);
    engine::VirtualInput::RegisterVirtualButton(_button);
    _pointerId = kNone;
    Show(false);
}

void AirBrakeButton::OnDisable() {
    // Hidden mid-press (a pause, the end of the level): the brakes must not stay on.
    if (_button) {
        // Released while still registered, and before the pointer is dropped.
        if (_button->GetButton()) _button->Released();
        _button->Remove();
    }
    _button.reset();
    _pointerId = kNone;
    Show(false);
}

void AirBrakeButton::OnPointerDown(engine::PointerEventData& eventData) {
    _pointerId = eventData.pointerId;
    // A second finger takes over the id without pressing the button again.
    if (_button && !_button->GetButton()) _button->Pressed();
    Show(true);
}

void AirBrakeButton::OnPointerUp(engine::PointerEventData& eventData) {
    // Ignores a finger that was replaced by a later one.
    if (eventData.pointerId != _pointerId) return;
    _pointerId = kNone;
    if (_button && _button->GetButton()) _button->Released();
    Show(false);
}

void AirBrakeButton::Show(bool pressed) {
    if (!targetGraphic) return;
    const float shade = pressed ? 0.7f : 1.0f;
    targetGraphic->CrossFadeColor(engine::Color(shade, shade, shade, 1.0f), 0.0f, true, true);
}

}  // namespace Vantor
