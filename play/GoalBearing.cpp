#include "play/GoalBearing.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace Vantor {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kNearDepth = 1e-3f;

Vector2 OnPicture(Vector3 viewPoint) {
    const float depth = std::max(viewPoint.z, kNearDepth);
    return {viewPoint.x / depth, viewPoint.y / depth};
}

}  // namespace

GoalBearing GoalBearing::Of(const engine::Transform& view, Vector3 from, Vector3 goal) {
    GoalBearing b;
    const Vector3 a = view.InverseTransformPoint(from);
    const Vector3 g = view.InverseTransformPoint(goal);
    b.from = OnPicture(a);
    b.ahead = g.z > kNearDepth;
    Vector2 way;
    if (b.ahead) {
        b.goal = OnPicture(g);
        way = b.goal - b.from;
    } else {
        // Just behind the side plane the goal still reads as "to that side"; the farther behind
        // it lies, the more the way turns down the picture, toward the viewer.
        const Vector2 across{g.x, g.y};
        const float length = g.magnitude();
        const Vector2 side =
            across.magnitude() > 1e-4f * std::max(length, 1.0f) ? across.normalized() : Vector2{0.0f, -1.0f};
        const float behind = length > 0.0f ? -g.z / length : 1.0f;
        way = side + Vector2{0.0f, -behind};
    }
    if (way.magnitude() > 1e-6f) b.direction = way.normalized();
    return b;
}

Vector3 GoalBearing::PointerDirection(const engine::Transform& view, Vector3 arrowAt, Vector3 goalAt) const {
    const Vector3 a = view.InverseTransformPoint(arrowAt);
    const Vector3 toGoal = (view.InverseTransformPoint(goalAt) - a).normalized();
    const float limit = engine::Mathf::Sin(kMaxLeanDegrees * engine::Mathf::Deg2Rad);
    const float lean = std::clamp(toGoal.z, -limit, limit);
    // A line through the arrow's place shows along `direction` exactly when its sideways part,
    // less what its depth alone shifts it by, lies along `direction`: (direction + from * depth,
    // depth) for any depth. The depth is chosen so the arrow leans out of the picture by `lean`
    // (as a share of its length): depth² (1 - lean²) = lean² |direction + from * depth|².
    const float bf = Vector2::Dot(direction, from), ff = from.sqrMagnitude(), l2 = lean * lean;
    const float a2 = 1.0f - l2 * (1.0f + ff), b1 = -2.0f * l2 * bf;
    float depth = lean;
    if (a2 > 1e-4f && l2 > 0.0f) {
        const float root = std::sqrt(b1 * b1 + 4.0f * a2 * l2);
        depth = (lean > 0.0f ? -b1 + root : -b1 - root) / (2.0f * a2);
    }
    const Vector3 local{direction.x + from.x * depth, direction.y + from.y * depth, depth};
    return view.TransformDirection(local.normalized());
}

}  // namespace Vantor
