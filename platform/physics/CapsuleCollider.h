#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// height is the full length including both caps; direction 0, 1, 2 is the local x, y, z axis.
class CapsuleCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    bool BuildGeometry(Vector3 scale, ShapeGeometry& out) const override;
    Vector3 ShapeCenter() const override { return center; }
};

}  // namespace engine
