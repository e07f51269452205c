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
    // The triangles set by SetMesh with their search tree already built at `scale` (by Scaled),
    // shared by every copy of one shape so each copy skips building its own. The collider
    // uses it while its object has that scale and builds its own at any other.
    void ShareBuilt(std::shared_ptr<const TriangleMesh> built, Vector3 scale);
    bool BuildGeometry(Vector3 scale, ShapeGeometry& out) const override;

    // The triangles as a collider of the given scale holds them.
    static std::shared_ptr<const TriangleMesh> Scaled(const std::vector<Vector3>& vertices,
                                                      const std::vector<uint32_t>& indices, Vector3 scale);

private:
    std::vector<Vector3> _vertices;
    std::vector<uint32_t> _indices;
    mutable std::shared_ptr<const TriangleMesh> _mesh;
    mutable Vector3 _builtScale;
};

}  // namespace engine
