/*
 * Copies the leader's enabled state and rendered alpha onto the other graphics of the same object,
 * at Start and again each LateUpdate.
 */
#include "presentation/FadesWithGraphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

namespace Vantor {

void FadesWithGraphic::Start() {
    Follow();
}

void FadesWithGraphic::LateUpdate() {
    Follow();
}

void FadesWithGraphic::Follow() {
    // Without a leader the graphics are switched off and given alpha 0.
    const bool shown = leader && leader->enabled();
    const float alpha = leader ? leader->GetCanvasRendererAlpha() : 0.0f;
    for (engine::Graphic* graphic : gameObject().GetComponents<engine::Graphic>()) {
        if (graphic == leader.get()) continue;
        if (graphic->enabled() != shown) graphic->SetEnabled(shown);
        graphic->SetCanvasRendererAlpha(alpha);
    }
}

}  // namespace Vantor
