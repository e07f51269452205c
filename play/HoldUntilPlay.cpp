#include "play/HoldUntilPlay.h"

#include "flight/AeroplaneController.h"
#include "hub/GameplayEvents.h"
#include "platform/core/Engine.h"
#include "play/StartLevelController.h"
#include "play/TakeOffPublisher.h"

namespace Vantor {

void HoldUntilPlay::Start() {
    // Only a level that waits for play is held; one without a start sequence, or one that
    // started by itself before this, flies at once.
    auto* start = engine::FindObjectOfType<StartLevelController>();
    if (!start || start->levelStarted()) {
        if (auto* publisher = GetComponent<TakeOffPublisher>()) publisher->StartTakeOffClock();
        return;
    }
    _holding = true;
    if (auto* airplane = GetComponent<AeroplaneController>()) airplane->SetHeld(true);
    UIEvents::OnPlayEvent.Attach(this, &HoldUntilPlay::HandlePlay);
    _attached = true;
}

void HoldUntilPlay::OnDestroy() {
    if (_attached) UIEvents::OnPlayEvent.Detach(this, &HoldUntilPlay::HandlePlay);
    _attached = false;
}

void HoldUntilPlay::HandlePlay() {
    if (_holding) Release();
}

void HoldUntilPlay::Release() {
    _holding = false;
    if (auto* airplane = GetComponent<AeroplaneController>()) airplane->SetHeld(false);
    if (auto* publisher = GetComponent<TakeOffPublisher>()) publisher->StartTakeOffClock();
}

}  // namespace Vantor
