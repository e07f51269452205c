/*
 * Collects contacts for a shape pair in a fixed array, merging near duplicates and thinning to a
 * few well-spread points when it fills up. Reduce leaves the deepest point at index 0.
 */
#include "platform/physics/ContactManifold.h"

#include <algorithm>

namespace engine {

void ContactManifold::Add(Vector3 pointB, Vector3 normal, float separation) {
    for (int i = 0; i < count; ++i) {
        // Points closer than 0.001 count as one contact, and the deeper of the two is kept.
        if ((points[i].pointB - pointB).sqrMagnitude() < 1e-6f) {
            if (separation < points[i].separation) points[i] = {pointB, normal, separation};
            return;
        }
    }
    if (count == Capacity) {
        // Full: make room by reducing first; a deeper point replaces the shallowest.
        Reduce();
    }
    points[count++] = {pointB, normal, separation};
}

void ContactManifold::Reduce() {
    if (count <= Kept) return;
    int chosen[Kept];
    int i0 = 0;
    for (int i = 1; i < count; ++i)
        if (points[i].separation < points[i0].separation) i0 = i;
    Vector3 p0 = points[i0].pointB;
    int i1 = -1;
    // Starting below zero lets even coincident points be picked, so a valid index is found.
    float best = -1.0f;
    for (int i = 0; i < count; ++i) {
        float d = (points[i].pointB - p0).sqrMagnitude();
        if (i != i0 && d > best) {
            best = d;
            i1 = i;
        }
    }
    Vector3 p1 = points[i1].pointB;
    int i2 = -1;
    best = -1.0f;
    for (int i = 0; i < count; ++i) {
        if (i == i0 || i == i1) continue;
        // The squared cross product grows with the area of the triangle over p0 and p1, so the
        // largest value adds the most spread.
        float a = Vector3::Cross(p1 - p0, points[i].pointB - p0).sqrMagnitude();
        if (a > best) {
            best = a;
            i2 = i;
        }
    }
    Vector3 p2 = points[i2].pointB;
    int i3 = -1;
    best = -1.0f;
    for (int i = 0; i < count; ++i) {
        if (i == i0 || i == i1 || i == i2) continue;
        Vector3 p = points[i].pointB;
        // The last pick is the point whose nearest chosen neighbour is farthest away.
        float d =
            std::min((p - p0).sqrMagnitude(), std::min((p - p1).sqrMagnitude(), (p - p2).sqrMagnitude()));
        if (d > best) {
            best = d;
            i3 = i;
        }
    }
    chosen[0] = i0;
    chosen[1] = i1;
    chosen[2] = i2;
    chosen[3] = i3;
    // Copied through a temporary because a chosen index may lie in the slots being overwritten.
    ManifoldPoint kept[Kept];
    for (int k = 0; k < Kept; ++k) kept[k] = points[chosen[k]];
    for (int k = 0; k < Kept; ++k) points[k] = kept[k];
    count = Kept;
}

void ContactManifold::Flip() {
    for (int i = 0; i < count; ++i) {
        ManifoldPoint& p = points[i];
        // PointA uses the old normal, so the point moves before the sign flips: pointB 1, normal
        // +1 and separation -0.2 become 1.2 and -1, whose PointA is 1 again.
        p.pointB = p.PointA();
        p.normal = -p.normal;
    }
}

float ContactManifold::MinSeparation() const {
    // An empty manifold reports infinity.
    float s = Mathf::Infinity;
    for (int i = 0; i < count; ++i) s = std::min(s, points[i].separation);
    return s;
}

}  // namespace engine
