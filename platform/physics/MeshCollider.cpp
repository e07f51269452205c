/*
 * Keeps a triangle list and builds its search tree on demand: SetMesh drops the cached tree,
 * ShareBuilt installs a ready one, and BuildGeometry makes a new one only when there is none or
 * the scale differs.
 */
#include "platform/physics/MeshCollider.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    _mesh.reset();
}

void MeshCollider::ShareBuilt(std::shared_ptr<const TriangleMesh> built, Vector3 scale) {
    _mesh = std::move(built);
    _builtScale = scale;
}

std::shared_ptr<const TriangleMesh> MeshCollider::Scaled(const std::vector<Vector3>& vertices,
                                                         const std::vector<uint32_t>& indices,
                                                         Vector3 scale) {
    std::vector<Vector3> scaled(vertices.size());
    for (size_t i = 0; i < scaled.size(); ++i) scaled[i] = Vector3::Scale(vertices[i], scale);
    return std::make_shared<TriangleMesh>(std::move(scaled), indices);
}

bool MeshCollider::BuildGeometry(Vector3 scale, ShapeGeometry& out) const {
    // Without one full triangle there is no shape, so a tree passed to ShareBuilt has no effect
    // until SetMesh has supplied the indices.
    if (_indices.size() < 3) return false;
    if (!_mesh || _builtScale != scale) {
        _mesh = Scaled(_vertices, _indices, scale);
        _builtScale = scale;
    }
    out = ShapeGeometry::MeshShape(_mesh);
    return true;
}

}  // namespace engine
