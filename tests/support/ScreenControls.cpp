/*
 * Finds pressable controls by walking the UI's graphics in draw order and raycasting at the
 * centres of those that pass the cheaper checks. A graphic that is hit itself leads up to the
 * Selectable that owns it. FindLive searches a fresh list from Live, while Describe makes its own,
 * looser walk. Nothing is kept between calls, so a result holds only until the interface changes.
 */
#include "tests/support/ScreenControls.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UISystem.h"

namespace testsupport {

namespace {

// Below this a control has faded out of sight, whatever its flags say.
constexpr float kVisibleAlpha = 0.1f;

// The far edges are excluded: on a 1280x720 screen x = 1279.5 is on, x = 1280 is off.
bool OnScreen(engine::Vector2 point) {
    const engine::Vector2 size = engine::UISystem::Current().screenSize();
    return point.x >= 0.0f && point.y >= 0.0f && point.x < size.x && point.y < size.y;
}

}  // namespace

std::vector<LiveControl> ScreenControls::Live() {
    engine::UISystem& ui = engine::UISystem::Current();
    std::vector<LiveControl> live;
    for (engine::Graphic* graphic : ui.GraphicsInDrawOrder()) {
        if (!graphic->raycastTarget || graphic->renderedColor().a < kVisibleAlpha) continue;
        auto* rect = graphic->gameObject().GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const engine::Rect area = rect->screenRect();
        const engine::Vector2 centre = area.center();
        if (!OnScreen(centre)) continue;
        // Only what a press at the centre reaches counts: a control under a backdrop is not live.
        engine::GameObject* hit = ui.Raycast(centre);
        // A raycast-target label over a button's centre rules out the button's own graphic, but
        // the label can still lead up to the button.
        if (hit != &graphic->gameObject()) continue;
        auto* widget = hit->GetComponentInParent<engine::Selectable>();
        if (!widget || !widget->IsActive() || !widget->IsInteractable()) continue;
        // Several graphics can lead to one widget; the first in draw order supplies its area and
        // point.
        const bool known = std::any_of(live.begin(), live.end(),
                                       [&](const LiveControl& c) { return c.widget.get() == widget; });
        if (known) continue;
        live.push_back({widget->gameObject().name, engine::Ref<engine::Selectable>(widget), area, centre});
    }
    return live;
}

// With duplicate names the first in draw order wins; on false, found is left untouched.
bool ScreenControls::FindLive(const std::string& name, LiveControl& found) {
    for (const LiveControl& control : Live()) {
        if (control.name != name) continue;
        found = control;
        return true;
    }
    return false;
}

// Skips the position, raycast and widget checks, so covered or disabled items are listed too, as
// in "Menu, Title(no hit)".
std::string ScreenControls::Describe() {
    std::string text;
    for (engine::Graphic* graphic : engine::UISystem::Current().GraphicsInDrawOrder()) {
        if (graphic->renderedColor().a < kVisibleAlpha) continue;
        if (!text.empty()) text += ", ";
        text += graphic->gameObject().name;
        if (!graphic->raycastTarget) text += "(no hit)";
    }
    return text.empty() ? "nothing drawn" : text;
}

}  // namespace testsupport
