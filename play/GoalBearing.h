#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Vantor {

// Which way the current goal lies in the picture, worked out once for the 3-D arrow and the
// screen marker so the two can never disagree. Places in the picture are given on the view's
// unit-depth plane (x and y over depth), where a screen's pixels are the same in both axes.
// The way is measured from the arrow's own place in the picture, so the arrow points straight
// at the marker. A goal behind the camera is shown down the picture, toward the side it lies.
class GoalBearing {
public:
    bool ahead = false;                     // the goal is in front of the camera
    engine::Vector2 from;                   // the arrow's place in the picture
    engine::Vector2 goal;                   // the goal's place in the picture (while ahead)
    engine::Vector2 direction{0.0f, 1.0f};  // unit: from `from` toward the goal in the picture

    // Steepest the arrow leans into or out of the picture, so it never shrinks to a dot.
    static constexpr float kMaxLeanDegrees = 35.0f;

    static GoalBearing Of(const engine::Transform& view, engine::Vector3 from, engine::Vector3 goal);

    // A world direction for an arrow at `from` that the camera shows pointing along `direction`,
    // leaning into the picture for a goal ahead and out of it for one behind.
    engine::Vector3 PointerDirection(const engine::Transform& view, engine::Vector3 arrowAt,
                                     engine::Vector3 goalAt) const;
};

}  // namespace Vantor
