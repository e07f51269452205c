/*
 * Answers the play event by switching off both buttons and starting up to four fades side by side,
 * subscribed from Start until OnDeactivate, which OnDestroy also calls.
 */
#include "presentation/MenuFadeOutController.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "presentation/Fader.h"
#include "presentation/UIEventsPublisher.h"

namespace Vantor {

void MenuFadeOutController::Start() {
    UIEventsPublisher::OnPlayEvent.Attach(this, &MenuFadeOutController::FadeOut);
}

void MenuFadeOutController::OnDeactivate() {
    UIEventsPublisher::OnPlayEvent.Detach(this, &MenuFadeOutController::FadeOut);
}

void MenuFadeOutController::OnDestroy() {
    OnDeactivate();
}

void MenuFadeOutController::FadeOut() {
    // Done before the fades, since the buttons stay visible for 1 and 1.5 seconds more and must
    // not take presses meanwhile.
    if (playButton) playButton->interactable = false;
    if (controlsButton) controlsButton->interactable = false;
    if (gameLogoImage) gameLogoImage->CrossFadeAlpha(0.0f, kLogoExitSeconds, false);
    if (playButton) Fader::FadeAlpha(*this, *playButton, false, 1.0f);
    if (controlsButton) Fader::FadeAlpha(*this, *controlsButton, false, 1.5f);
    if (instructionsImage) instructionsImage->CrossFadeAlpha(0.0f, 2.0f, false);
}

}  // namespace Vantor
