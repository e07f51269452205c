#pragma once

#include "platform/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in the current frame. Positions are screen pixels, origin at the
// bottom left, y up, like the pointer position.
struct Touch {
    int fingerId = -1;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
    bool operator==(const Touch&) const = default;
};

// A finger as a backend reports it: which one and where it is now.
struct TouchContact {
    int fingerId = 0;
    Vector2 position;
};

}  // namespace engine
