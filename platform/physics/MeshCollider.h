#pragma once

#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

// Static triangles in the object's local space (scaled with its transform). Meant for level geometry;
// on a rigidbody it takes part in contacts with other bodies but adds no mass.
class MeshCollider : public Collider {
public:
    void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
    bool BuildGeometry(Vector3 scale, ShapeGeometry& out) const override;

private:
    std::vector<Vector3> _vertices;
    std::vector<uint32_t> _indices;
    mutable std::shared_ptr<const TriangleMesh> _mesh;
    mutable Vector3 _builtScale;
};

}  // namespace engine
