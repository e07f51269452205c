/*
 * Waits for the play event, if told to listen, and then fades in the image on its own object;
 * without an image nothing happens.
 */
#include "presentation/FadeInOnStart.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "presentation/UIEventsPublisher.h"

namespace Vantor {

void FadeInOnStart::Start() {
    if (listenToPlayEvent) UIEventsPublisher::OnPlayEvent.Attach(this, &FadeInOnStart::FadeIn);
}

void FadeInOnStart::OnDestroy() {
    UIEventsPublisher::OnPlayEvent.Detach(this, &FadeInOnStart::FadeIn);
}

void FadeInOnStart::FadeIn() {
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    // Made transparent before it is enabled, so it cannot show at full strength first.
    image->SetCanvasRendererAlpha(0.0f);
    image->SetEnabled(true);
    image->CrossFadeAlpha(1.0f, duration, false);
}

}  // namespace Vantor
