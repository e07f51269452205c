#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/AabbTree.h"
#include "platform/physics/Geometry.h"

namespace engine {

// Static triangle soup in local space with its own bounding-volume tree. Collisions treat the
// triangles as two-sided; ray casts hit front faces only (cross(b - a, c - a) facing the ray).
class TriangleMesh {
public:
    TriangleMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);

    int TriangleCount() const { return static_cast<int>(_indices.size() / 3); }
    Triangle GetTriangle(int i) const {
        return {_vertices[_indices[3 * static_cast<size_t>(i)]],
                _vertices[_indices[3 * static_cast<size_t>(i) + 1]],
                _vertices[_indices[3 * static_cast<size_t>(i) + 2]], false};
    }
    const Aabb& LocalBounds() const { return _bounds; }

    template <class F>
    void ForEachTriangle(const Aabb& box, F&& visit) const {
        _tree.Query(box, [&](uint32_t i) {
            visit(GetTriangle(static_cast<int>(i)));
            return true;
        });
    }
    bool Raycast(Vector3 origin, Vector3 dir, float maxT, float& t, Vector3& normal) const;

private:
    std::vector<Vector3> _vertices;
    std::vector<uint32_t> _indices;
    AabbTree _tree;
    Aabb _bounds = Aabb::Empty();
};

}  // namespace engine
