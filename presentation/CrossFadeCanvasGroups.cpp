/*
 * Runs two fades side by side, one per panel, and moves input to the new panel before either
 * begins.
 */
#include "presentation/CrossFadeCanvasGroups.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/Fader.h"

namespace Vantor {

void CrossFadeCanvasGroups::Activate() {
    if (!fromGroup || !toGroup) return;
    toGroup->gameObject().SetActive(true);
    toGroup->SetAlpha(0.0f);
    toGroup->interactable = true;
    fromGroup->interactable = false;
    // Held as a ref because the callback runs frames later, when the object may already be gone.
    engine::Ref<engine::GameObject> fromObject(&fromGroup->gameObject());
    StartCoroutine(Fader::FadeAlpha(*fromGroup, false, speed, [fromObject] {
        if (fromObject) fromObject->SetActive(false);
    }));
    StartCoroutine(Fader::FadeAlpha(*toGroup, true, speed));
}

}  // namespace Vantor
