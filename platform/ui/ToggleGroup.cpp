/*
 * Holds the member toggles and switches them so that they exclude one another. A toggle that goes
 * on calls NotifyToggleOn, which switches the rest off through their own setters; those setters in
 * turn ask AnyTogglesOn and allowSwitchOff whether they may go off. Loops that switch toggles walk
 * the copy made by Toggles(), not the member list.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> members;
    for (const Ref<Toggle>& t : _toggles) {
        if (t) members.push_back(t.get());
    }
    return members;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // Drops members that no longer exist before looking for a duplicate.
    std::erase_if(_toggles, [](const Ref<Toggle>& t) { return !t; });
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end())
        _toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t || t == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Listeners may change the membership while we switch the others off.
    for (Toggle* other : Toggles()) {
        if (other == &toggle) continue;
        if (sendCallback) {
            other->SetIsOn(false);
        } else {
            other->SetIsOnWithoutNotify(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : Toggles()) {
        if (t->isOn()) on.push_back(t);
    }
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : Toggles()) {
        if (t->isOn()) return t;
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool previous = allowSwitchOff;
    // Lifted for the loop, since a toggle setter otherwise turns the last one on back on.
    allowSwitchOff = true;
    for (Toggle* t : Toggles()) {
        if (sendCallback) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff = previous;
}

void ToggleGroup::EnsureValidState() {
    const std::vector<Toggle*> members = Toggles();
    if (!allowSwitchOff && !AnyTogglesOn() && !members.empty()) members.front()->SetIsOn(true);
    // Read again after the step above, which may have switched toggles. With three on, the first
    // stays and the other two go off.
    const std::vector<Toggle*> on = ActiveToggles();
    if (on.size() > 1) {
        for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
    }
}

}  // namespace engine
