#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace engine {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    JoinGroup(_group.get(), false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    // A disabled toggle leaves its group's count but remembers the group for when it returns.
    JoinGroup(nullptr, false);
    Selectable::OnDisable();
}

void Toggle::Start() {
    PlayEffect(true);
}

void Toggle::SetGroup(ToggleGroup* group) {
    JoinGroup(group, true);
}

void Toggle::JoinGroup(ToggleGroup* newGroup, bool keepAsMember) {
    if (_group) _group->UnregisterToggle(*this);
    if (keepAsMember) _group = newGroup;
    if (newGroup && IsActive()) newGroup->RegisterToggle(*this);
    if (newGroup && _isOn && IsActive()) newGroup->NotifyToggleOn(*this);
}

void Toggle::Set(bool value, bool sendCallback) {
    if (_isOn == value) return;
    _isOn = value;
    if (_group && _group->isActiveAndEnabled() && IsActive()) {
        if (_isOn || (!_group->AnyTogglesOn() && !_group->allowSwitchOff)) {
            _isOn = true;
            _group->NotifyToggleOn(*this, sendCallback);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    // Listeners hear every attempt, also one the group turned back, so a tap on the selected
    // member of a group still reaches them.
    if (sendCallback) onValueChanged.Invoke(_isOn);
}

void Toggle::PlayEffect(bool instant) {
    if (!graphic) return;
    graphic->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

}  // namespace engine
