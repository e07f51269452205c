/*
 * Reads the chosen side once on waking and, for the right, reflects each rectangle horizontally,
 * leaving size and height alone.
 */
#include "flight/StickSidePlacement.h"

#include "flight/ControlsPrefs.h"
#include "platform/ui/RectTransform.h"

namespace Vantor {

void StickSidePlacement::Awake() {
    _onRight = ControlsPrefs::StickSide() == ControlsPrefs::Side::Right;
    if (!_onRight) return;
    for (const engine::Ref<engine::RectTransform>& rect : mirrored) {
        if (!rect) continue;
        const engine::Vector2 low = rect->anchorMin(), high = rect->anchorMax();
        const engine::Vector2 pivot = rect->pivot(), at = rect->anchoredPosition();
        // The anchors swap roles so min stays below max: 0.1 to 0.3 becomes 0.7 to 0.9.
        rect->SetLayout({1.0f - high.x, low.y}, {1.0f - low.x, high.y}, {1.0f - pivot.x, pivot.y},
                        rect->sizeDelta(), {-at.x, at.y});
    }
}

}  // namespace Vantor
