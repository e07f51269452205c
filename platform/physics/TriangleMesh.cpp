/*
 * Filters an indexed triangle list once, files each triangle's box in a tree under its triangle
 * number, and casts rays by testing the triangles that the tree proposes.
 */
#include "platform/physics/TriangleMesh.h"

namespace engine {

TriangleMesh::TriangleMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices)
    : _vertices(std::move(vertices)), _indices(std::move(indices)) {
    // Cuts a trailing partial triple, so 8 indices become 6 and reading i + 2 stays in range.
    _indices.resize(_indices.size() - _indices.size() % 3);
    // Drop triangles that point outside the vertex list rather than read past it.
    std::vector<uint32_t> valid;
    valid.reserve(_indices.size());
    for (size_t i = 0; i < _indices.size(); i += 3) {
        if (_indices[i] < _vertices.size() && _indices[i + 1] < _vertices.size() &&
            _indices[i + 2] < _vertices.size())
            valid.insert(valid.end(), {_indices[i], _indices[i + 1], _indices[i + 2]});
    }
    _indices = std::move(valid);
    for (int i = 0; i < TriangleCount(); ++i) {
        Triangle t = GetTriangle(i);
        Aabb box = Aabb::Empty();
        box.Encapsulate(t.a);
        box.Encapsulate(t.b);
        box.Encapsulate(t.c);
        _bounds = Aabb::Union(_bounds, box);
        // An axis-aligned triangle has a box of zero thickness; the padding gives it depth in the
        // tree, while _bounds stays exact.
        _tree.Insert(box.Expanded(1e-4f), static_cast<uint32_t>(i));
    }
}

bool TriangleMesh::Raycast(Vector3 origin, Vector3 dir, float maxT, float& t, Vector3& normal) const {
    bool hit = false;
    _tree.RayQuery(origin, dir, maxT, [&](uint32_t i) {
        Triangle tr = GetTriangle(static_cast<int>(i));
        float tt;
        if (Geometry::RayTriangle(origin, dir, tr.a, tr.b, tr.c, maxT, true, tt)) {
            // The captured limit shrinks to this hit, so the nearest one wins in whatever order
            // triangles are visited.
            maxT = tt;
            t = tt;
            normal = tr.Normal();
            hit = true;
        }
        return maxT;
    });
    return hit;
}

}  // namespace engine
