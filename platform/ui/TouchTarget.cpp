/*
 * Grows a control's size delta until it spans the smallest touch size. Each fit starts from the
 * designed delta, not the last grown one, so repeated fits do not add up and a lowered floor
 * shrinks the control back.
 */
#include "platform/ui/TouchTarget.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace engine {

void TouchTarget::Fit(GameObject& control) {
    UISystem* ui = UISystem::Find();
    if (!ui || (ui->minimumTouchPixels() <= 0.0f && !_known)) return;
    auto* rect = control.GetComponent<RectTransform>();
    if (!rect) return;
    const Vector2 current = rect->sizeDelta();
    if (!_known || current.x != _applied.x || current.y != _applied.y) {
        _designed = current;
        _applied = current;
        _known = true;
    }
    Vector2 wanted = _designed;
    const Canvas* canvas = control.GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 0.0f;
    if (ui->minimumTouchPixels() > 0.0f && scale > 0.0f) {
        // Pixels become canvas units: a floor of 88 pixels at scale 2 is 44 units, so an axis of
        // 30 gains 14 and one of 50 gains nothing.
        const float minimum = ui->minimumTouchPixels() / scale;
        // The rectangle's size under its designed delta: a stretched axis adds its anchors' span.
        const Vector2 size = rect->rect().size() - current + _designed;
        wanted.x += std::max(0.0f, minimum - size.x);
        wanted.y += std::max(0.0f, minimum - size.y);
    }
    if (wanted.x == current.x && wanted.y == current.y) return;
    _applied = wanted;
    rect->SetSizeDelta(wanted);
}

}  // namespace engine
