/*
 * Polls the clock and the hub's pause flag every frame to show or hide the listed objects, while
 * the play event only sets a flag that nothing here clears, not even disabling.
 */
#include "flight/ShownInFlight.h"

#include "hub/GameplayEvents.h"
#include "hub/MainManager.h"
#include "platform/core/Time.h"

namespace Vantor {

void ShownInFlight::OnEnable() {
    UIEvents::OnPlayEvent.Attach(this, &ShownInFlight::HandlePlay);
    Apply();
}

void ShownInFlight::OnDisable() {
    UIEvents::OnPlayEvent.Detach(this, &ShownInFlight::HandlePlay);
}

void ShownInFlight::HandlePlay() {
    _playing = true;
    Apply();
}

void ShownInFlight::Update() {
    Apply();
}

void ShownInFlight::Apply() {
    const bool show = _playing && engine::Time::timeScale() > 0.0f && !MainManager::Instance()->bPaused;
    for (const auto& object : content) engine::SetActive(object, show);
}

}  // namespace Vantor
