#pragma once

#include "platform/math/Vector2.h"

namespace engine {

class GameObject;

// What keeps a control big enough for a finger: where its rectangle would be drawn smaller
// than the screen's smallest touch size (UISystem::minimumTouchPixels), it grows to that size
// about its pivot, so a control held to a corner grows away from the corner and a centred one
// grows evenly. Elsewhere, and on screens with no floor, it keeps the size its layout gave it.
// A size set by someone else later becomes the new designed size. Every Selectable has one.
class TouchTarget {
public:
    // Fits the object's RectTransform; cheap where the screen has no floor.
    void Fit(GameObject& control);

private:
    bool _known = false;
    Vector2 _designed;
    Vector2 _applied;
};

}  // namespace engine
