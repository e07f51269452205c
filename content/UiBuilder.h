#pragma once

#include <functional>
#include <string>

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace content {

// Small helpers that build the game's interface out of the toolkit's parts, so prefabs read
// as layouts rather than as plumbing. Positions are canvas units on a 1280x720 reference.
struct UiRect {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 position{0.0f, 0.0f};
    engine::Vector2 size{100.0f, 100.0f};
    engine::Vector2 pivot{0.5f, 0.5f};

    static UiRect At(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
        return {anchor, anchor, position, size, anchor};
    }
    static UiRect Fill() { return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}}; }
};

namespace palette {
inline const engine::Color kPanel{0.09f, 0.16f, 0.29f, 0.92f};
inline const engine::Color kAccent{1.0f, 0.72f, 0.2f, 1.0f};
inline const engine::Color kSky{0.42f, 0.7f, 0.95f, 1.0f};
inline const engine::Color kDiamond{0.45f, 0.88f, 1.0f, 1.0f};
inline const engine::Color kText{1.0f, 1.0f, 1.0f, 1.0f};
inline const engine::Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
inline const engine::Color kGreen{0.36f, 0.8f, 0.36f, 1.0f};
inline const engine::Color kRed{0.9f, 0.3f, 0.25f, 1.0f};
}  // namespace palette

engine::GameObject& MakeCanvas(const std::string& name, engine::GameObject* parent, int sortingOrder);
engine::GameObject& MakeNode(const std::string& name, engine::GameObject& parent, const UiRect& rect);
engine::RectTransform& RectOf(engine::GameObject& object);
engine::Image& MakeImage(const std::string& name, engine::GameObject& parent, const UiRect& rect,
                         engine::Sprite sprite, engine::Color color);
engine::Text& MakeText(const std::string& name, engine::GameObject& parent, const UiRect& rect,
                       const std::string& text, int fontSize, engine::Color color = palette::kText);
// A plain colour over the whole screen, behind a notch too, for a veil or a dimming behind a card;
// `parent` fills its canvas.
engine::Image& MakeBackdrop(const std::string& name, engine::GameObject& parent, engine::Color color);
// A rounded button with a centred label; the click runs `onClick`.
engine::Button& MakeButton(const std::string& name, engine::GameObject& parent, const UiRect& rect,
                           const std::string& label, std::function<void()> onClick,
                           engine::Color color = palette::kAccent);
engine::CanvasGroup& AddCanvasGroup(engine::GameObject& object, float alpha = 1.0f);
// A slider on a rounded track with an accent fill and a round handle, from low to high.
engine::Slider& MakeSlider(const std::string& name, engine::GameObject& parent, const UiRect& rect, float low,
                           float high, bool wholeNumbers);

// Rows stacked down a panel from its top: each row takes the next place below the last, so a
// panel's rows are a list, and one more row is one more line.
class RowStack {
public:
    // Rows are `width` wide (centred), starting `top` below the parent's top edge, `gap` apart.
    RowStack(float width, float top, float gap) : _width(width), _y(-top), _gap(gap) {}
    // The next row's place, `height` tall.
    UiRect Next(float height);
    // Where the next row would start, below the parent's top edge.
    float used() const { return -_y; }

private:
    float _width;
    float _y;
    float _gap;
};

// A click action that calls a component's method while the component lives.
template <class T>
std::function<void()> Call(T* target, void (T::*method)()) {
    engine::Ref<T> ref(target);
    return [ref, method] {
        if (ref) (ref.get()->*method)();
    };
}

}  // namespace content
