#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Sprite.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Vantor {
class TargetMarker;
}

namespace content {

// The flight interface's side of the colour-blind-safe scheme: the marker takes the scheme's
// amber on the way to a drop zone and its blue with the fuel icon on the way back to the shop;
// the warning banners turn hazard yellow with dark words, each with its own icon; the
// hint that sends the player back to the shop names the zone by its pattern, not its colour.
// Switched off, everything is put back as it was built.
class ColorBlindHudLook : public engine::Component {
public:
    struct Banner {
        engine::Ref<engine::Image> card;
        engine::Ref<engine::GameObject> icon;  // shown with the scheme only
        engine::Ref<engine::Text> words;       // darkened, and moved over by `room` to clear the icon
        float room = 0.0f;                     // canvas units the card grows to the right
    };
    Banner lowFuel;
    Banner turnBack;
    engine::Ref<engine::Text> shopHint;
    std::string shopHintInScheme = "Delivered! Fly back to the shop's chequered zone.";

    bool applied() const { return _applied; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void ReadOptions();
    void Apply(bool on);
    struct Kept {
        engine::Color card, words;
    };
    void ApplyBanner(Banner& banner, bool on, Kept& kept);

    engine::Ref<Vantor::TargetMarker> _marker;
    engine::Color _targetColor, _shopColor;
    Kept _lowFuel, _turnBack;
    engine::Sprite _shopIcon = engine::Sprite::Parcel;
    std::string _shopHint;
    bool _applied = false;
    bool _started = false;
};

}  // namespace content
