#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A sphere scaled by the largest axis of its transform's scale.
class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    bool BuildGeometry(Vector3 scale, ShapeGeometry& out) const override;
    Vector3 ShapeCenter() const override { return center; }
};

}  // namespace engine
