/*
 * Works a canvas group's alpha out afresh each frame from the seconds counted since the last
 * restart.
 */
#include "presentation/HintFade.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/UIEventsPublisher.h"

namespace Vantor {

void HintFade::OnEnable() {
    ShowAfresh();
    UIEventsPublisher::OnPlayEvent.Attach(this, &HintFade::ShowAfresh);
}

void HintFade::OnDisable() {
    UIEventsPublisher::OnPlayEvent.Detach(this, &HintFade::ShowAfresh);
}

void HintFade::ShowAfresh() {
    _shown = 0.0f;
    if (group) group->SetAlpha(1.0f);
}

void HintFade::Update() {
    if (!group) return;
    _shown += engine::Time::deltaTime();
    // Negative during the hold, which the clamp turns into full alpha. With the defaults, 6.5
    // seconds gives 0.5 and so half alpha.
    const float fading = (_shown - holdSeconds) / std::max(fadeSeconds, 1e-3f);
    group->SetAlpha(std::clamp(1.0f - fading, 0.0f, 1.0f));
}

}  // namespace Vantor
