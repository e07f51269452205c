/*
 * Builds overlay screens in code from a canvas, a backdrop, cards, labels and buttons. MakeScreen
 * prepares the owner, the Add methods hang pieces under whichever parent they are given, and
 * SetFocus then names the buttons that keys and the gamepad use. Child does the placing for all
 * the pieces, by anchors that are fractions of the parent, so a layout follows the size of the
 * screen.
 */
#include "platform/ads/OverlayUi.h"

#include "platform/core/GameObject.h"
#include "platform/math/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FillsScreen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SelectionScope.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

GameObject& Child(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax) {
    GameObject* object = GameObject::Create(name, &parent.transform());
    RectTransform& rect = RectTransform::GetOrAdd(*object);
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    // With no extra size and no offset the rectangle lies exactly on its anchors: (0.1, 0.4) to
    // (0.9, 0.55) covers 80% of the parent's width and 15% of its height.
    rect.SetSizeDelta(Vector2(0.0f, 0.0f));
    rect.SetAnchoredPosition(Vector2(0.0f, 0.0f));
    return *object;
}

}  // namespace

void OverlayUi::MakeScreen(GameObject& owner, float backdropAlpha) {
    Canvas* canvas = owner.AddComponent<Canvas>();
    // Every screen made here gets the same order, so this value does not rank two that are open
    // together.
    canvas->sortingOrder = kSortingOrder;
    GameObject& backdrop = Child(owner, owner.name + " Backdrop", Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
    Image* image = backdrop.AddComponent<Image>();
    image->color = Color(0.0f, 0.0f, 0.0f, backdropAlpha);
    // The backdrop takes pointer hits, so a tap beside the buttons stops here instead of reaching
    // the interface underneath.
    image->raycastTarget = true;
    backdrop.AddComponent<FillsScreen>();
    owner.AddComponent<SelectionScope>();
}

void OverlayUi::SetFocus(GameObject& owner, Button& first, Button* back) {
    // Reuses the scope MakeScreen added, so a later call replaces the first selection and the back
    // control. A null back leaves the cancel key without a control.
    auto* scope = owner.GetComponent<SelectionScope>();
    if (!scope) scope = owner.AddComponent<SelectionScope>();
    scope->firstSelected = {Ref<Selectable>(&first)};
    scope->cancelControl = back;
}

void OverlayUi::AddCard(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax) {
    GameObject& card = Child(parent, name, anchorMin, anchorMax);
    Image* image = card.AddComponent<Image>();
    image->sprite = Sprite::RoundedPanel;
    image->color = Color(0.09f, 0.16f, 0.29f, 1.0f);
    image->raycastTarget = false;
}

Text& OverlayUi::AddLabel(GameObject& parent, const std::string& name, const std::string& text, int fontSize,
                          Vector2 anchorMin, Vector2 anchorMax) {
    GameObject& object = Child(parent, name, anchorMin, anchorMax);
    Text* label = object.AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color::white();
    // Labels ignore the pointer, so a caption lying over a button does not take the button's
    // clicks.
    label->raycastTarget = false;
    return *label;
}

Button& OverlayUi::AddButton(GameObject& parent, const std::string& name, const std::string& caption,
                             Vector2 anchorMin, Vector2 anchorMax) {
    GameObject& object = Child(parent, name, anchorMin, anchorMax);
    Image* background = object.AddComponent<Image>();
    background->sprite = Sprite::RoundedPanel;
    background->color = Color(0.95f, 0.95f, 0.95f, 1.0f);
    Button* button = object.AddComponent<Button>();
    Text& label = AddLabel(object, name + " Label", caption, 28, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
    // AddLabel makes white text, which would hardly show on this near-white background.
    label.color = Color(0.15f, 0.15f, 0.15f, 1.0f);
    return *button;
}

}  // namespace engine
