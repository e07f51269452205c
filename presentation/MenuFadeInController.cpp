/*
 * Brings the start menu in through one coroutine, Entrance, which Start launches and which a
 * press, the play event or SkipEntrance can cut short. Two flags hold the state: _entering while
 * the sequence may still be skipped, and _armWhenLetGo between a skipping press and its release.
 * Update checks input against both, and ShowAll gives pictures and buttons their final look
 * without touching whether the buttons answer.
 */
#include "presentation/MenuFadeInController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "presentation/Fader.h"
#include "presentation/UIEventsPublisher.h"

namespace Vantor {

void MenuFadeInController::OnEnable() {
    UIEventsPublisher::OnPlayEvent.Attach(this, &MenuFadeInController::HandlePlay);
}

void MenuFadeInController::OnDisable() {
    UIEventsPublisher::OnPlayEvent.Detach(this, &MenuFadeInController::HandlePlay);
}

void MenuFadeInController::Start() {
    _entering = true;
    _enteredAt = engine::Time::frameCount();
    StartCoroutine(Entrance());
}

bool MenuFadeInController::PressedThisFrame() {
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.phase == engine::TouchPhase::Began) return true;
    }
    return engine::Input::GetMouseButtonDown(0) || engine::Input::anyKeyDown();
}

bool MenuFadeInController::AnythingHeld() {
    for (const engine::Touch& touch : engine::Input::touches()) {
        // A finger lifted this frame can still be listed, in its last phase, and no longer counts
        // as held.
        if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled)
            return true;
    }
    return engine::Input::GetMouseButton(0) || engine::Input::anyKey();
}

void MenuFadeInController::Update() {
    // The frame test is strict: if Start ran in frame 120, a press counts from frame 121 on.
    if (_entering && engine::Time::frameCount() > _enteredAt && PressedThisFrame()) {
        _entering = false;
        // Stopped before ShowAll, or Entrance would come back from its wait and set a picture's
        // alpha to 0 again.
        StopAllCoroutines();
        ShowAll();
        _armWhenLetGo = true;
    }
    // This also runs in the frame of the skip itself, but a touch that has just begun counts as
    // held, so the buttons wait for a later frame.
    if (_armWhenLetGo && !AnythingHeld()) {
        _armWhenLetGo = false;
        for (auto* group : {playButton.get(), controlsButton.get()}) {
            if (group) group->interactable = true;
        }
    }
}

void MenuFadeInController::SkipEntrance() {
    // After play both flags are down, so a late call can't switch on buttons that are leaving.
    if (!_entering && !_armWhenLetGo) return;
    _entering = false;
    _armWhenLetGo = false;
    StopAllCoroutines();
    ShowAll();
    for (auto* group : {playButton.get(), controlsButton.get()}) {
        if (group) group->interactable = true;
    }
}

void MenuFadeInController::ShowAll() {
    for (engine::Image* image : {gameLogoImage.get(), instructionsImage.get()}) {
        if (!image) continue;
        image->SetEnabled(true);
        image->CrossFadeAlpha(1.0f, 0.0f, false);
    }
    // A button already answering keeps answering: the press may be the one meant for it.
    for (auto* group : {playButton.get(), controlsButton.get()}) {
        if (group) group->SetAlpha(1.0f);
    }
}

void MenuFadeInController::HandlePlay() {
    _entering = false;
    // Otherwise Update would make the buttons answer again as soon as the play press is let go.
    _armWhenLetGo = false;
    // Play pressed before the entrance is through: what has not come in yet stays out, or it
    // would fade in over the take-off while the rest of the menu leaves, and the CONTROLS button
    // would answer presses during the take-off.
    StopAllCoroutines();
}

engine::Routine MenuFadeInController::Entrance() {
    if (!mainMenu) mainMenu = engine::GameObject::Find("MainMenu");
    if (!mainMenu) {
        engine::Log::Error("Can't find MainMenu object in the scene.");
        co_return;
    }
    mainMenu->SetActive(true);
    if (gameLogoImage) gameLogoImage->SetEnabled(false);
    for (auto* group : {playButton.get(), controlsButton.get()}) {
        if (!group) continue;
        group->interactable = false;
        group->SetAlpha(0.0f);
    }
    if (instructionsImage) instructionsImage->SetEnabled(false);

    // With all four parts present the logo starts at 3 seconds, PLAY at 5, CONTROLS at 5.5 and the
    // instructions at 6, and the entrance ends at 8. A missing part takes its wait with it, so
    // later ones come sooner.
    co_await engine::WaitForSeconds(3.0f);
    if (gameLogoImage) {
        gameLogoImage->SetEnabled(true);
        gameLogoImage->SetCanvasRendererAlpha(0.0f);
        gameLogoImage->CrossFadeAlpha(1.0f, 3.0f, false);
        co_await engine::WaitForSeconds(2.0f);
    }
    if (playButton) {
        Fader::FadeAlpha(*this, *playButton, true, 0.7f);
        playButton->interactable = true;
        co_await engine::WaitForSeconds(0.5f);
    }
    if (controlsButton) {
        Fader::FadeAlpha(*this, *controlsButton, true, 0.7f);
        controlsButton->interactable = true;
        co_await engine::WaitForSeconds(0.5f);
    }
    if (instructionsImage) {
        instructionsImage->SetEnabled(true);
        instructionsImage->SetCanvasRendererAlpha(0.0f);
        instructionsImage->CrossFadeAlpha(1.0f, 2.5f, false);
        co_await engine::WaitForSeconds(2.0f);
    }
    _entering = false;
}

}  // namespace Vantor
