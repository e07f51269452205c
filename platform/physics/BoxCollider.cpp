/*
 * Halves the scaled size into half extents; fabs keeps them non-negative under mirroring: size 2
 * at scale -3 gives 3.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace engine {

bool BoxCollider::BuildGeometry(Vector3 scale, ShapeGeometry& out) const {
    Vector3 s = Vector3::Scale(size, scale);
    out = ShapeGeometry::Box({std::fabs(s.x) * 0.5f, std::fabs(s.y) * 0.5f, std::fabs(s.z) * 0.5f});
    return true;
}

}  // namespace engine
