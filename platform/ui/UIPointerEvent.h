#pragma once

#include "platform/math/Vector2.h"

namespace engine {

// One pointer event as a device delivered it to the interface's routing, between two frames.
struct UIPointerEvent {
    enum class Kind : unsigned char { Down, Move, Up };
    Kind kind = Kind::Down;
    int pointerId = 0;
    Vector2 position;
    bool operator==(const UIPointerEvent&) const = default;
};

}  // namespace engine
