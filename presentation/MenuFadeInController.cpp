#include "presentation/MenuFadeInController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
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
    _entrance = StartCoroutine(Entrance());
}

void MenuFadeInController::HandlePlay() {
    // Play pressed before the entrance is through: what has not come in yet stays out, or it
    // would fade in over the take-off while the rest of the menu leaves.
    StopCoroutine(_entrance);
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
}

}  // namespace Vantor
