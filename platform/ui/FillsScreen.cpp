/*
 * Stretches a rectangle over its parent and moves its edges out by the screen's insets, converted
 * from pixels to canvas units, writing the layout again only when those offsets change.
 */
#include "platform/ui/FillsScreen.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace engine {

void FillsScreen::Fit() {
    UISystem* ui = UISystem::Find();
    auto* rect = GetComponent<RectTransform>();
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    if (!ui || !rect || !canvas) return;
    const float scale = canvas->scaleFactor();
    if (scale <= 0.0f) return;
    const Rect safe = ui->safeArea();
    const Vector2 screen = ui->screenSize();
    // At scale 2, a safe area starting 40 pixels in gives low.x = -20, and 40 pixels beyond its
    // right edge give high.x = 20.
    const Vector2 low(-safe.x / scale, -safe.y / scale);
    const Vector2 high((screen.x - safe.xMax()) / scale, (screen.y - safe.yMax()) / scale);
    if (_set && low.x == _low.x && low.y == _low.y && high.x == _high.x && high.y == _high.y) return;
    _low = low;
    _high = high;
    _set = true;
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetOffsetMin(low);
    rect->SetOffsetMax(high);
}

}  // namespace engine
