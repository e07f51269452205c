/*
 * Describes a box by full edge lengths, with center passed separately as the shape's offset.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size{1.0f, 1.0f, 1.0f};

    bool BuildGeometry(Vector3 scale, ShapeGeometry& out) const override;
    Vector3 ShapeCenter() const override { return center; }
};

}  // namespace engine
