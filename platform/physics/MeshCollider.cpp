#include "platform/physics/MeshCollider.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    _mesh.reset();
}

bool MeshCollider::BuildGeometry(Vector3 scale, ShapeGeometry& out) const {
    if (_indices.size() < 3) return false;
    if (!_mesh || _builtScale != scale) {
        std::vector<Vector3> scaled(_vertices.size());
        for (size_t i = 0; i < scaled.size(); ++i) scaled[i] = Vector3::Scale(_vertices[i], scale);
        _mesh = std::make_shared<TriangleMesh>(std::move(scaled), _indices);
        _builtScale = scale;
    }
    out = ShapeGeometry::MeshShape(_mesh);
    return true;
}

}  // namespace engine
