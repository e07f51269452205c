/*
 * Starts a level at once or on the play event; both ways end in StartLevel, which runs
 * StartSequence as a coroutine. The sequence marks the level started and enables pausing before
 * its first wait, and hides the main menu after it.
 */
#include "play/StartLevelController.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "presentation/MenuFadeInController.h"
#include "presentation/PauseController.h"
#include "presentation/UIEventsPublisher.h"

namespace Vantor {

void StartLevelController::Start() {
    if (!playOnStart) {
        UIEvents::OnPlayEvent.Attach(this, &StartLevelController::StartLevel);
        return;
    }
    // No handler is attached on this path, so the publish below tells other listeners without
    // starting the sequence twice.
    StartLevel();
    if (auto* publisher = engine::FindObjectOfType<UIEventsPublisher>()) publisher->PublishPlay();
}

// The play event outlives every level: a handler left behind by each reload would pile up
// for as long as the game runs.
void StartLevelController::OnDestroy() {
    if (!playOnStart) UIEvents::OnPlayEvent.Detach(this, &StartLevelController::StartLevel);
}

void StartLevelController::StartLevel() {
    if (!IsAlive() || IsDestroyRequested()) return;
    StartCoroutine(StartSequence());
}

engine::Routine StartLevelController::StartSequence() {
    // Scales the waits: after a press of play the menu goes at 3 seconds and the sequence ends at
    // 7; with playOnStart they are all zero.
    const float wait = playOnStart ? 0.0f : 1.0f;
    _levelStarted = true;
    if (auto* pause = engine::FindObjectOfType<PauseController>()) pause->SetEnabled(true);
    co_await engine::WaitForSeconds(3.0f * wait);
    if (auto* fadeIn = engine::FindObjectOfType<MenuFadeInController>()) {
        if (fadeIn->mainMenu) fadeIn->mainMenu->SetActive(false);
    }
    co_await engine::WaitForSeconds(2.0f * wait);
    co_await engine::WaitForSeconds(2.0f * wait);
}

}  // namespace Vantor
