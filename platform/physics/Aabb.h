#pragma once

#include <algorithm>

#include "platform/math/Vector3.h"

namespace engine {

// Axis-aligned box by its corners, the broad phase's currency.
struct Aabb {
    Vector3 min, max;

    static Aabb Empty() {
        return {{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity},
                {-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity}};
    }
    static Aabb FromCenterExtents(Vector3 c, Vector3 e) { return {c - e, c + e}; }

    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    bool Contains(const Aabb& o) const {
        return min.x <= o.min.x && min.y <= o.min.y && min.z <= o.min.z && max.x >= o.max.x &&
               max.y >= o.max.y && max.z >= o.max.z;
    }
    bool Contains(Vector3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    static Aabb Union(const Aabb& a, const Aabb& b) {
        return {Vector3::Min(a.min, b.min), Vector3::Max(a.max, b.max)};
    }
    void Encapsulate(Vector3 p) {
        min = Vector3::Min(min, p);
        max = Vector3::Max(max, p);
    }
    Aabb Expanded(float margin) const {
        return {min - Vector3{margin, margin, margin}, max + Vector3{margin, margin, margin}};
    }
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 extents() const { return (max - min) * 0.5f; }
    float SurfaceArea() const {
        Vector3 d = max - min;
        return 2.0f * (d.x * d.y + d.y * d.z + d.z * d.x);
    }
    // Slab test of the ray origin + t * dir for t in [0, maxT]; on a hit tEnter is the entry parameter
    // (0 when the origin is inside).
    bool RayIntersects(Vector3 origin, Vector3 invDir, float maxT, float& tEnter) const {
        float t0 = 0.0f, t1 = maxT;
        for (int i = 0; i < 3; ++i) {
            float a = (min[i] - origin[i]) * invDir[i];
            float b = (max[i] - origin[i]) * invDir[i];
            if (a != a) a = -Mathf::Infinity;  // 0 * inf: origin on the slab plane of a parallel ray
            if (b != b) b = Mathf::Infinity;
            if (a > b) std::swap(a, b);
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
            if (t0 > t1) return false;
        }
        tEnter = t0;
        return true;
    }
};

}  // namespace engine
