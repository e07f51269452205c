/*
 * Holds one group of objects off until the play event and another group off after it. Restore runs
 * at play and on disable, and empties its list, so a second run does nothing. Once set, _played
 * stays set, and LateUpdate keeps hiding the second group.
 */
#include "menus/StartMenuOnly.h"

#include "hub/GameplayEvents.h"
#include "platform/core/GameObject.h"

namespace Vantor {

void StartMenuOnly::OnEnable() {
    UIEvents::OnPlayEvent.Attach(this, &StartMenuOnly::HandlePlay);
    _switchedOff.clear();
    for (const auto& object : waitForPlay) {
        // Objects already off are not recorded, so Restore cannot switch on something this
        // component did not switch off.
        if (!object || !object->activeSelf()) continue;
        object->SetActive(false);
        _switchedOff.push_back(object);
    }
}

void StartMenuOnly::OnDisable() {
    UIEvents::OnPlayEvent.Detach(this, &StartMenuOnly::HandlePlay);
    Restore();
}

void StartMenuOnly::HandlePlay() {
    _played = true;
    Restore();
    // This can run more than once: LateUpdate calls it again whenever it finds a goAtPlay object
    // active.
    if (onGone) onGone();
    LateUpdate();
}

void StartMenuOnly::LateUpdate() {
    if (!_played) return;
    bool shown = false;
    for (const auto& object : goAtPlay) shown = shown || (object && object->activeSelf());
    if (!shown) return;
    if (onGone) onGone();
    for (const auto& object : goAtPlay)
        if (object && object->activeSelf()) object->SetActive(false);
}

void StartMenuOnly::Restore() {
    for (const auto& object : _switchedOff)
        if (object) object->SetActive(true);
    _switchedOff.clear();
}

}  // namespace Vantor
