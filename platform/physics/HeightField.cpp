/*
 * Answers queries on a grid of heights: which triangles lie near a box, how high the surface is
 * under a point, and where a ray meets it. The constructor fixes the samples and their bounds; the
 * queries only read them. CellTriangles builds the two triangles of a cell for both box visits and
 * Raycast, and SampleHeight must split cells along the same diagonal, or sampled heights would
 * leave the collision surface.
 */
#include "platform/physics/HeightField.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

HeightField::HeightField(int countX, int countZ, float spacingX, float spacingZ, std::vector<float> heights)
    : _countX(std::max(2, countX)),
      _countZ(std::max(2, countZ)),
      _spacingX(spacingX),
      _spacingZ(spacingZ),
      _heights(std::move(heights)) {
    // Missing samples become 0 and surplus ones are dropped, so Height's index stays in range for
    // every grid point.
    _heights.resize(static_cast<size_t>(_countX) * _countZ, 0.0f);
    float lo = Mathf::Infinity, hi = -Mathf::Infinity;
    for (float h : _heights) {
        lo = std::min(lo, h);
        hi = std::max(hi, h);
    }
    // A side has one cell fewer than samples: 3 samples spaced 2 apart span 4.
    _bounds = {{0.0f, lo, 0.0f}, {(_countX - 1) * _spacingX, hi, (_countZ - 1) * _spacingZ}};
}

bool HeightField::CellRange(const Aabb& box, int& x0, int& x1, int& z0, int& z1) const {
    if (!box.Overlaps(_bounds)) return false;
    // Floor gives the cell index, clamped to the last cell, count - 2. With spacing 2, a box from
    // x 3 to 5 covers cells 1 to 2.
    x0 = std::max(0, static_cast<int>(std::floor(box.min.x / _spacingX)));
    x1 = std::min(_countX - 2, static_cast<int>(std::floor(box.max.x / _spacingX)));
    z0 = std::max(0, static_cast<int>(std::floor(box.min.z / _spacingZ)));
    z1 = std::min(_countZ - 2, static_cast<int>(std::floor(box.max.z / _spacingZ)));
    return x0 <= x1 && z0 <= z1;
}

bool HeightField::CellTriangles(int ix, int iz, float minY, float maxY, Triangle out[2]) const {
    float h00 = Height(ix, iz), h10 = Height(ix + 1, iz), h01 = Height(ix, iz + 1),
          h11 = Height(ix + 1, iz + 1);
    float top = std::max(std::max(h00, h10), std::max(h01, h11));
    float bottom = std::min(std::min(h00, h10), std::min(h01, h11));
    // Only a box wholly above the cell is turned away; one below still gets the triangles, because
    // they push up what has sunk under them.
    if (minY > top) return false;
    (void)maxY;
    (void)bottom;
    float x0 = ix * _spacingX, x1 = x0 + _spacingX, z0 = iz * _spacingZ, z1 = z0 + _spacingZ;
    Vector3 p00{x0, h00, z0}, p10{x1, h10, z0}, p01{x0, h01, z1}, p11{x1, h11, z1};
    // Wound so that cross(b - a, c - a) points up: cross(+z, +x) = +y.
    out[0] = {p00, p01, p11, true};
    out[1] = {p00, p11, p10, true};
    return true;
}

bool HeightField::SampleHeight(float x, float z, float& height) const {
    float fx = x / _spacingX, fz = z / _spacingZ;
    if (fx < 0 || fz < 0 || fx > _countX - 1 || fz > _countZ - 1) return false;
    // On the far edge fx equals _countX - 1, which is no cell; the min puts it in the last cell
    // with u = 1.
    int ix = std::min(_countX - 2, static_cast<int>(fx)), iz = std::min(_countZ - 2, static_cast<int>(fz));
    // With h00 = 0, h01 = 2, h11 = 4, u = 0.25 and v = 0.5, the first branch below gives 0 + 2 *
    // 0.25 + 2 * 0.5 = 1.5.
    float u = fx - ix, v = fz - iz;
    float h00 = Height(ix, iz), h10 = Height(ix + 1, iz), h01 = Height(ix, iz + 1),
          h11 = Height(ix + 1, iz + 1);
    // Same diagonal as the triangles: (0,0)-(1,1).
    if (v >= u)
        height = h00 + (h11 - h01) * u + (h01 - h00) * v;
    else
        height = h00 + (h10 - h00) * u + (h11 - h10) * v;
    return true;
}

bool HeightField::Raycast(Vector3 origin, Vector3 dir, float maxT, float& t, Vector3& normal) const {
    float tEnter;
    // The padding gives flat terrain, where lo equals hi, a box with some thickness.
    Aabb box = _bounds.Expanded(1e-4f);
    Vector3 inv{1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z};
    if (!box.RayIntersects(origin, inv, maxT, tEnter)) return false;
    // Exit parameter of the bounds, so an unlimited ray walks a finite number of cells.
    float tExit = maxT;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(dir[i]) < 1e-12f) continue;
        float a = (box.min[i] - origin[i]) * inv[i], b = (box.max[i] - origin[i]) * inv[i];
        tExit = std::min(tExit, std::max(a, b));
    }
    Vector3 p = origin + dir * tEnter;
    int ix = std::clamp(static_cast<int>(std::floor(p.x / _spacingX)), 0, _countX - 2);
    int iz = std::clamp(static_cast<int>(std::floor(p.z / _spacingZ)), 0, _countZ - 2);
    int stepX = dir.x > 0 ? 1 : -1, stepZ = dir.z > 0 ? 1 : -1;
    // nextX and nextZ are the ray parameters at which the next grid lines are crossed, and dX and
    // dZ the steps between lines. With spacing 2, origin.x 1 and dir.x 1 from cell 0, nextX runs
    // 1, 3, 5.
    float nextX = std::fabs(dir.x) > 1e-12f ? ((ix + (stepX > 0 ? 1 : 0)) * _spacingX - origin.x) / dir.x
                                            : Mathf::Infinity;
    float nextZ = std::fabs(dir.z) > 1e-12f ? ((iz + (stepZ > 0 ? 1 : 0)) * _spacingZ - origin.z) / dir.z
                                            : Mathf::Infinity;
    float dX = std::fabs(dir.x) > 1e-12f ? _spacingX / std::fabs(dir.x) : Mathf::Infinity;
    float dZ = std::fabs(dir.z) > 1e-12f ? _spacingZ / std::fabs(dir.z) : Mathf::Infinity;
    float best = Mathf::Infinity;
    for (int guard = 0; guard < _countX + _countZ + 4; ++guard) {
        Triangle tri[2];
        CellTriangles(ix, iz, -Mathf::Infinity, Mathf::Infinity, tri);
        for (const Triangle& tr : tri) {
            float tt;
            if (Geometry::RayTriangle(origin, dir, tr.a, tr.b, tr.c, maxT, true, tt) && tt < best) {
                best = tt;
                normal = tr.Normal();
            }
        }
        float cellExit = std::min(nextX, nextZ);
        // A hit before the ray leaves this cell is the nearest, since later cells lie farther
        // along; the tolerance accepts hits on the shared border.
        if (best <= cellExit + 1e-5f || cellExit > tExit) break;
        if (nextX < nextZ) {
            ix += stepX;
            nextX += dX;
            if (ix < 0 || ix > _countX - 2) break;
        } else {
            iz += stepZ;
            nextZ += dZ;
            if (iz < 0 || iz > _countZ - 2) break;
        }
    }
    if (best > maxT) return false;
    t = best;
    return true;
}

}  // namespace engine
