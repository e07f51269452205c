#pragma once

#include <vector>

#include "platform/physics/Aabb.h"
#include "platform/physics/Geometry.h"

namespace engine {

// A grid of heights in the shape's local space: sample (ix, iz) sits at (ix * spacingX, height, iz *
// spacingZ). Each cell is split into two triangles facing up. Terrain surfaces are one-sided: things below
// are pushed up.
class HeightField {
public:
    HeightField(int countX, int countZ, float spacingX, float spacingZ, std::vector<float> heights);

    int countX() const { return _countX; }
    int countZ() const { return _countZ; }
    float spacingX() const { return _spacingX; }
    float spacingZ() const { return _spacingZ; }
    float Height(int ix, int iz) const { return _heights[static_cast<size_t>(iz) * _countX + ix]; }
    const Aabb& LocalBounds() const { return _bounds; }
    // Interpolated surface height under a local (x, z); false outside the grid.
    bool SampleHeight(float x, float z, float& height) const;

    // Calls visit(const Triangle&) for every triangle whose cell overlaps the local box.
    template <class F>
    void ForEachTriangle(const Aabb& box, F&& visit) const {
        int x0, x1, z0, z1;
        if (!CellRange(box, x0, x1, z0, z1)) return;
        for (int iz = z0; iz <= z1; ++iz) {
            for (int ix = x0; ix <= x1; ++ix) {
                Triangle t[2];
                if (!CellTriangles(ix, iz, box.min.y, box.max.y, t)) continue;
                visit(t[0]);
                visit(t[1]);
            }
        }
    }

    // Local-space ray from above; hits only the upper side.
    bool Raycast(Vector3 origin, Vector3 dir, float maxT, float& t, Vector3& normal) const;

private:
    bool CellRange(const Aabb& box, int& x0, int& x1, int& z0, int& z1) const;
    // False when the cell lies entirely above maxY (nothing to touch) or below minY by more than its own
    // span.
    bool CellTriangles(int ix, int iz, float minY, float maxY, Triangle out[2]) const;

    int _countX, _countZ;
    float _spacingX, _spacingZ;
    std::vector<float> _heights;
    Aabb _bounds;
};

}  // namespace engine
