/*
 * Switches the warning banners, the shop hint and the target marker between their built look and
 * the colour-blind scheme. Start takes the first reading of the option, and later ones come from
 * the Changed event or from being enabled again. Apply acts only when the state really changes: it
 * saves the built values on the way in and writes them back on the way out.
 */
#include "content/ColorBlindHudLook.h"

#include "content/ColorBlindPalette.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/TargetMarker.h"
#include "presentation/AccessibilityOptions.h"

namespace content {

void ColorBlindHudLook::OnEnable() {
    Vantor::AccessibilityOptions::Changed.Attach(this, &ColorBlindHudLook::ReadOptions);
    // The option may have changed while this was detached, so a later enabling reads it again.
    // Before Start there is no reading at all.
    if (_started) ReadOptions();
}

void ColorBlindHudLook::OnDisable() {
    Vantor::AccessibilityOptions::Changed.Detach(this, &ColorBlindHudLook::ReadOptions);
}

void ColorBlindHudLook::Start() {
    _started = true;
    ReadOptions();
}

void ColorBlindHudLook::ReadOptions() {
    Apply(Vantor::AccessibilityOptions::IsOn(Vantor::AccessibilityOptions::Option::ColorBlindScheme));
}

void ColorBlindHudLook::ApplyBanner(Banner& banner, bool on, Kept& kept) {
    // The same room is added going on and taken off going back, so it must not change in between:
    // with a room of 40, a width of 300 becomes 340 and then 300 again.
    const float grow = on ? banner.room : -banner.room;
    if (banner.card) {
        if (on) kept.card = banner.card->color;
        banner.card->color = on ? colorblind::kWarning : kept.card;
        engine::RectTransform& card = banner.card->rectTransform();
        card.SetSizeDelta(card.sizeDelta() + engine::Vector2{grow, 0.0f});
    }
    if (banner.words) {
        if (on) kept.words = banner.words->color;
        banner.words->color = on ? colorblind::kWarningWords : kept.words;
        engine::RectTransform& words = banner.words->rectTransform();
        words.SetOffsetMin(words.offsetMin() + engine::Vector2{grow, 0.0f});
    }
    if (banner.icon) banner.icon->SetActive(on);
}

void ColorBlindHudLook::Apply(bool on) {
    // A second "on" would save the scheme's own colours as the built ones and widen the cards
    // again.
    if (on == _applied) return;
    _applied = on;
    ApplyBanner(lowFuel, on, _lowFuel);
    ApplyBanner(turnBack, on, _turnBack);
    if (shopHint) {
        if (on) _shopHint = shopHint->text;
        shopHint->text = on ? shopHintInScheme : _shopHint;
    }
    // Looked up at each switch-on. Switching off uses the marker found then, because the saved
    // colours are that marker's own.
    if (on) _marker = engine::FindObjectOfType<Vantor::TargetMarker>();
    if (Vantor::TargetMarker* marker = _marker.get()) {
        if (on) {
            _targetColor = marker->targetColor;
            _shopColor = marker->shopColor;
            _shopIcon = marker->shopIcon;
        }
        marker->targetColor = on ? colorblind::kTarget : _targetColor;
        marker->shopColor = on ? colorblind::kShop : _shopColor;
        marker->shopIcon = on ? engine::Sprite::Fuel : _shopIcon;
    }
}

}  // namespace content
