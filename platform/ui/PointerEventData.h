#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace engine {

enum class PointerButton { Left, Right, Middle };

// What a pointer handler learns about the pointer (a mouse button or a finger). Positions are
// screen pixels, origin at the bottom-left corner, y up. One record lives per pointer from its
// press to its release, so handlers see the same press data on down, drag, up and click.
struct PointerEventData {
    // Touches count up from 0; the mouse buttons are -1 (left), -2 (right) and -3 (middle).
    int pointerId = 0;
    Vector2 position;
    // Movement since the previous event of this pointer.
    Vector2 delta;
    Vector2 pressPosition;
    PointerButton button = PointerButton::Left;

    // The object the pointer is over, the object that took the press (the handler of the down,
    // or else of the click), the raycast hit under the press, and the object receiving drags.
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    // The topmost raycast target under the pointer at this event.
    Ref<GameObject> pointerCurrentRaycast;

    bool dragging = false;
    // Cleared when a drag took the press over, so the release clicks nothing.
    bool eligibleForClick = false;
    // A down handler may clear this to get drag events from the first movement on.
    bool useDragThreshold = true;
};

}  // namespace engine
