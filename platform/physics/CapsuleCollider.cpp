/*
 * Scales the radius by the larger cross-axis scale, keeping the section round; an invalid
 * direction falls back to y.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool CapsuleCollider::BuildGeometry(Vector3 scale, ShapeGeometry& out) const {
    int axis = direction < 0 || direction > 2 ? 1 : direction;
    float along = std::fabs(scale[axis]);
    float across = std::max(std::fabs(scale[(axis + 1) % 3]), std::fabs(scale[(axis + 2) % 3]));
    float r = std::fabs(radius) * across;
    // Height 2 and radius 0.5 give 0.5; heights below the diameter give 0.
    float half = std::max(0.0f, std::fabs(height) * along * 0.5f - r);
    out = ShapeGeometry::Capsule(r, half, axis);
    return true;
}

}  // namespace engine
