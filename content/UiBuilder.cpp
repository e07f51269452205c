/*
 * Assembles interface objects from toolkit components and returns references to them, so callers
 * can adjust what they get. MakeCanvas makes the root of a tree, and the other Make functions hang
 * their objects below a parent through MakeNode, which sets layer and layout. Larger widgets are
 * stacked from smaller ones: a button is an image with a label inside, a slider is an image with
 * two nested areas. RowStack only computes rectangles to pass to these functions.
 */
#include "content/UiBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FillsScreen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "presentation/LargeText.h"

namespace content {

engine::GameObject& MakeCanvas(const std::string& name, engine::GameObject* parent, int sortingOrder) {
    engine::GameObject* object = engine::GameObject::Create(name, parent ? &parent->transform() : nullptr);
    object->layer = 5;  // "UI"
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->matchWidthOrHeight = 0.5f;
    // Gives the canvas object its rectangle here if it has none yet, before a caller hangs
    // children below it.
    RectOf(*object);
    // Every canvas's labels follow the player's choice of larger text.
    object->AddComponent<Vantor::LargeText>();
    return *object;
}

engine::RectTransform& RectOf(engine::GameObject& object) {
    return engine::RectTransform::GetOrAdd(object);
}

engine::GameObject& MakeNode(const std::string& name, engine::GameObject& parent, const UiRect& rect) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent.transform());
    object->layer = 5;
    // One layout for all its values: each single setter would lay out the chain up to the
    // canvas again.
    object->AddComponent<engine::RectTransform>()->SetLayout(rect.anchorMin, rect.anchorMax, rect.pivot,
                                                             rect.size, rect.position);
    return *object;
}

engine::Image& MakeImage(const std::string& name, engine::GameObject& parent, const UiRect& rect,
                         engine::Sprite sprite, engine::Color color) {
    engine::GameObject& object = MakeNode(name, parent, rect);
    auto* image = object.AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    return *image;
}

engine::Image& MakeBackdrop(const std::string& name, engine::GameObject& parent, engine::Color color) {
    engine::Image& image = MakeImage(name, parent, UiRect::Fill(), engine::Sprite::None, color);
    image.gameObject().AddComponent<engine::FillsScreen>();
    return image;
}

engine::Text& MakeText(const std::string& name, engine::GameObject& parent, const UiRect& rect,
                       const std::string& text, int fontSize, engine::Color color) {
    engine::GameObject& object = MakeNode(name, parent, rect);
    auto* label = object.AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = engine::TextAnchor::MiddleCenter;
    // Labels take no touches themselves, so a press on a button's caption is left to the button's
    // background.
    label->raycastTarget = false;
    return *label;
}

engine::Button& MakeButton(const std::string& name, engine::GameObject& parent, const UiRect& rect,
                           const std::string& label, std::function<void()> onClick, engine::Color color) {
    engine::Image& background = MakeImage(name, parent, rect, engine::Sprite::RoundedPanel, color);
    auto* button = background.gameObject().AddComponent<engine::Button>();
    button->targetGraphic = &background;
    // An empty label makes no text object, which suits a button that gets an icon instead. The
    // font follows the height given in `rect`, cut to a whole number: 80 units tall gives size 36.
    // A rectangle stretched by its anchors carries a size offset there, not its real height.
    if (!label.empty()) {
        MakeText("Label", background.gameObject(), UiRect::Fill(), label,
                 static_cast<int>(rect.size.y * 0.45f), engine::Color(0.1f, 0.1f, 0.15f, 1.0f));
    }
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return *button;
}

engine::CanvasGroup& AddCanvasGroup(engine::GameObject& object, float alpha) {
    // An existing group is reused, so calling this again only changes the alpha.
    auto* group = object.GetComponent<engine::CanvasGroup>();
    if (!group) group = object.AddComponent<engine::CanvasGroup>();
    group->SetAlpha(alpha);
    return *group;
}

engine::Slider& MakeSlider(const std::string& name, engine::GameObject& parent, const UiRect& rect, float low,
                           float high, bool wholeNumbers) {
    // With anchors at both ends, a negative size is an inset shared by the two sides. A track of
    // 300 by 40 gets a fill area of 288 by 28, and a handle area 260 wide, so the centre of the
    // 40-wide handle runs from 20 to 280.
    engine::Image& track =
        MakeImage(name, parent, rect, engine::Sprite::RoundedPanel, engine::Color(1, 1, 1, 0.25f));
    // The fill runs inside the track, which is the finger's target whole.
    engine::GameObject& fillArea =
        MakeNode("FillArea", track.gameObject(), {{0, 0}, {1, 1}, {0, 0}, {-12, -12}, {0.5f, 0.5f}});
    engine::Image& fill =
        MakeImage("Fill", fillArea, UiRect::Fill(), engine::Sprite::RoundedPanel, palette::kAccent);
    // Fill and handle both leave touches to the track, which is also the slider's target graphic.
    fill.raycastTarget = false;
    // The handle's centre runs short of the ends by its radius, so it never overhangs the track.
    engine::GameObject& handleArea =
        MakeNode("HandleArea", track.gameObject(), {{0, 0}, {1, 1}, {0, 0}, {-rect.size.y, 0}, {0.5f, 0.5f}});
    engine::Image& handle =
        MakeImage("Handle", handleArea, UiRect::At({0.5f, 0.5f}, {0, 0}, {rect.size.y, 0}),
                  engine::Sprite::Circle, engine::Color::white());
    handle.raycastTarget = false;
    auto* slider = track.gameObject().AddComponent<engine::Slider>();
    slider->targetGraphic = &track;
    slider->SetFillRect(&RectOf(fill.gameObject()));
    slider->SetHandleRect(&RectOf(handle.gameObject()));
    slider->SetMinValue(low);
    slider->SetMaxValue(high);
    slider->SetWholeNumbers(wholeNumbers);
    return *slider;
}

// `_y` counts downward from the parent's top edge and is negative below it. With top 20 and gap
// 10, a row 60 tall sits at -20 and the next at -90; used() then gives 90, the gap included. The
// pivot is the row's top centre, so its height extends downward from that place.
UiRect RowStack::Next(float height) {
    const UiRect rect{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, _y}, {_width, height}, {0.5f, 1.0f}};
    _y -= height + _gap;
    return rect;
}

}  // namespace content
