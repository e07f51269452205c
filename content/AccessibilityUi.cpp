/*
 * Adds caption and colour-blind parts to a HUD that already exists, and hands the pieces to the
 * components that use them. The captions get new nodes of their own, while the warning banners and
 * the shop hint are looked up by path among the HUD's children, so those must be built first. A
 * path that isn't found raises no error: the matching field just keeps its default. The caption
 * plate and the banner icons start inactive.
 */
#include "content/AccessibilityUi.h"

#include "content/ColorBlindHudLook.h"
#include "content/ColorBlindPalette.h"
#include "content/UiBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/Captions.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Sprite;

namespace {

// Gives null when the path leads nowhere, so each caller tests the result before using it.
GameObject* Below(GameObject& root, const char* path) {
    engine::Transform* found = root.transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

// Low on the screen's middle, under the aeroplane's place in the picture and between the touch
// stick and the brake button, clear of every other piece of the HUD.
void BuildCaptions(GameObject& hud) {
    GameObject& node = MakeNode("Captions", hud, UiRect::Fill());
    // Sits on the full-size node rather than on the plate, so hiding the plate does not deactivate
    // this component with it.
    auto* captions = node.AddComponent<Vantor::Captions>();
    engine::Image& plate = MakeImage("CaptionPlate", node, UiRect::At({0.5f, 0.0f}, {0, 22}, {500, 46}),
                                     Sprite::RoundedPanel, Color(0.0f, 0.0f, 0.0f, 0.7f));
    plate.raycastTarget = false;
    engine::Text& line = MakeText("CaptionText", plate.gameObject(), UiRect::Fill(), "", 24);
    line.alignment = engine::TextAnchor::MiddleCenter;
    line.raycastTarget = false;
    captions->plate = &plate.gameObject();
    captions->line = &line;
    plate.gameObject().SetActive(false);
}

// An icon at the left end of a warning's card, shown with the colour-blind scheme.
ColorBlindHudLook::Banner SchemeBanner(GameObject* card, Sprite sprite, const char* mark, float room) {
    ColorBlindHudLook::Banner banner;
    // Must come before the icon is made, because the card is dereferenced as its parent.
    if (!card) return banner;
    banner.card = card->GetComponent<engine::Image>();
    banner.room = room;
    GameObject& icon = MakeImage("SchemeIcon", *card, UiRect::At({0.0f, 0.5f}, {10, 0}, {40, 40}), sprite,
                                 colorblind::kWarningWords)
                           .gameObject();
    icon.GetComponent<engine::Image>()->raycastTarget = false;
    // With the pivot at the middle of its left edge, the icon extends rightwards from its anchor
    // point instead of straddling it.
    icon.GetComponent<engine::RectTransform>()->SetPivot({0.0f, 0.5f});
    // An empty mark adds no text object: the fuel icon passes "" and stays a bare picture, while
    // the circle gets its "!".
    if (*mark) {
        engine::Text& text = MakeText("Mark", icon, UiRect::Fill(), mark, 30, colorblind::kWarning);
        text.alignment = engine::TextAnchor::MiddleCenter;
        text.raycastTarget = false;
    }
    icon.SetActive(false);
    banner.icon = &icon;
    if (GameObject* words = Below(*card, "Text")) banner.words = words->GetComponent<engine::Text>();
    return banner;
}

}  // namespace

void BuildAccessibilityUi(GameObject& hud) {
    BuildCaptions(hud);
    auto* look = hud.AddComponent<ColorBlindHudLook>();
    look->lowFuel = SchemeBanner(Below(hud, "LowFuelWarning/LowFuel"), Sprite::Fuel, "", 46.0f);
    look->turnBack = SchemeBanner(Below(hud, "TurnBackWarning/TurnBack"), Sprite::Circle, "!", 0.0f);
    if (GameObject* hint = Below(hud, "EmptyInfo/Text")) look->shopHint = hint->GetComponent<engine::Text>();
}

}  // namespace content
