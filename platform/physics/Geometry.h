#pragma once

#include "platform/math/Vector3.h"

namespace engine {

// A triangle of a height field or mesh; oneSided ones only push and stop things on their front
// (the side of cross(b - a, c - a)).
struct Triangle {
    Vector3 a, b, c;
    bool oneSided = false;
    Vector3 Normal() const { return Vector3::Cross(b - a, c - a).normalized(); }
};

// Closest-point and intersection routines shared by the narrow phase and the queries.
struct Geometry {
    static Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b, float& t);
    // Closest points c1 = p1 + s (q1 - p1) and c2 = p2 + t (q2 - p2) of two segments.
    static void ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, float& s, float& t,
                                      Vector3& c1, Vector3& c2);
    static Vector3 ClosestPointOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c);
    // Closest points between a segment and a triangle; returns the squared distance.
    static float ClosestSegmentTriangle(Vector3 p, Vector3 q, Vector3 a, Vector3 b, Vector3 c,
                                        Vector3& onSegment, Vector3& onTriangle);
    // Ray against triangle (both sides unless oneSided, which keeps faces whose normal opposes dir).
    static bool RayTriangle(Vector3 origin, Vector3 dir, Vector3 a, Vector3 b, Vector3 c, float maxT,
                            bool oneSided, float& t);
    static bool RaySphere(Vector3 origin, Vector3 dir, Vector3 center, float radius, float maxT, float& t);
    // Ray from outside against a capsule around segment a-b; returns false when the origin is inside.
    static bool RayCapsule(Vector3 origin, Vector3 dir, Vector3 a, Vector3 b, float radius, float maxT,
                           float& t, Vector3& normal);
    // Ray against a box centred at the origin (local space); false when the origin is inside.
    static bool RayBox(Vector3 origin, Vector3 dir, Vector3 halfExtents, float maxT, float& t,
                       Vector3& normal);
    static Vector3 AnyPerpendicular(Vector3 n);
};

}  // namespace engine
