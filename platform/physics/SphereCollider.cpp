/*
 * Builds the sphere from magnitudes only, so radius 0.5 under scale (-3, 1, 2) gives radius 1.5.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool SphereCollider::BuildGeometry(Vector3 scale, ShapeGeometry& out) const {
    float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    out = ShapeGeometry::Sphere(std::fabs(radius) * s);
    return true;
}

}  // namespace engine
