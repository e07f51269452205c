#pragma once

#include "platform/math/Vector3.h"

namespace engine {

// One contact of a shape pair: the point on shape B's surface, the normal pointing from A towards B,
// and the separation along it (negative when the shapes overlap).
struct ManifoldPoint {
    Vector3 pointB;
    Vector3 normal;
    float separation = 0.0f;
    Vector3 PointA() const { return pointB - normal * separation; }
};

struct ContactManifold {
    static constexpr int Capacity = 16;
    static constexpr int Kept = 4;
    ManifoldPoint points[Capacity];
    int count = 0;

    void Add(Vector3 pointB, Vector3 normal, float separation);
    // Keeps the deepest point and the ones spanning the largest area, at most Kept.
    void Reduce();
    // The manifold of the same pair seen from B.
    void Flip();
    float MinSeparation() const;
};

}  // namespace engine
