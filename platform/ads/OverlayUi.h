#pragma once

#include <string>

#include "platform/math/Vector2.h"

namespace engine {

class Button;
class GameObject;
class Text;

// Builds the outside services' modal overlays (house ads, leaderboard, alerts, review
// prompt): a canvas above all of the game's UI whose backdrop swallows the pointer, as a
// native full-screen view would, with labels and buttons laid out by anchors.
class OverlayUi {
public:
    static constexpr int kSortingOrder = 1000;

    // Makes `owner` such a screen, with a dimmed backdrop named "<owner> Backdrop"; keys and the
    // gamepad work it too.
    static void MakeScreen(GameObject& owner, float backdropAlpha = 0.85f);
    // An opaque card between the anchors, for the overlay's content to sit on so nothing of the
    // game shows through the words.
    static void AddCard(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax);
    // A label stretched between the anchors (fractions of the parent's rectangle).
    static Text& AddLabel(GameObject& parent, const std::string& name, const std::string& text, int fontSize,
                          Vector2 anchorMin, Vector2 anchorMax);
    // A button with a centred caption; clicks reach its onClick.
    static Button& AddButton(GameObject& parent, const std::string& name, const std::string& caption,
                             Vector2 anchorMin, Vector2 anchorMax);
    // Keys and the gamepad start on `first`, and the back key presses `back` (none when null).
    static void SetFocus(GameObject& owner, Button& first, Button* back);
};

}  // namespace engine
