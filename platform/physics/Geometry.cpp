/*
 * Closest-point and ray queries on segments, triangles, spheres, capsules and boxes, all without
 * shared state. The triangle and capsule queries are built from the simpler ones: a segment is
 * tested against a triangle by a ray first and then by point and edge distances, and a capsule is
 * a cylinder plus two spheres. Ray tests return false on a miss, and the solid shapes also return
 * false when the ray starts inside.
 */
#include "platform/physics/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector3 Geometry::ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b, float& t) {
    Vector3 ab = b - a;
    float len2 = Vector3::Dot(ab, ab);
    // A segment of almost no length yields its start point and t = 0 instead of a division by
    // zero.
    t = len2 > 1e-12f ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

void Geometry::ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, float& s, float& t,
                                     Vector3& c1, Vector3& c2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
    const float eps = 1e-12f;
    if (a <= eps && e <= eps) {
        s = t = 0.0f;
    } else if (a <= eps) {
        s = 0.0f;
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= eps) {
            t = 0.0f;
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            // The denominator vanishes for parallel segments, where many pairs are equally close,
            // so s = 0.5 is taken. Two parallel segments of length 2 side by side have a = b = e =
            // 4 and f = 0, which gives t = 0.5, the midpoints.
            s = denom > eps * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.5f;
            t = (b * s + f) / e;
            // Clamping t makes the earlier s stale, so s is solved again for the fixed endpoint.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// Finds which region p projects into by testing corners, then edges, then the face. The dot
// products are reused as unnormalised barycentric weights, so no square root is needed.
Vector3 Geometry::ClosestPointOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    Vector3 bp = p - b;
    float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vector3 cp = p - c;
    float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Inside the face the weights are normalised by their sum. For a = (0, 0, 0), b = (1, 0, 0), c
    // = (0, 1, 0) and p = (0.25, 0.25, 1), va = 0.5 and vb = vc = 0.25, giving (0.25, 0.25, 0).
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Returns the squared distance, 0 when the segment crosses the triangle.
float Geometry::ClosestSegmentTriangle(Vector3 p, Vector3 q, Vector3 a, Vector3 b, Vector3 c,
                                       Vector3& onSegment, Vector3& onTriangle) {
    Vector3 dir = q - p;
    float len = dir.magnitude();
    float t;
    if (len > 1e-9f && RayTriangle(p, dir / len, a, b, c, len, false, t)) {
        // The ray ran along a unit direction, so t is a length and is divided by len to scale the
        // full dir.
        onSegment = onTriangle = p + dir * (t / len);
        return 0.0f;
    }
    float best = Mathf::Infinity;
    auto consider = [&](Vector3 s, Vector3 tr) {
        float d = (s - tr).sqrMagnitude();
        if (d < best) {
            best = d;
            onSegment = s;
            onTriangle = tr;
        }
    };
    // Without a crossing, the closest pair involves an end of the segment or an edge of the
    // triangle, so these five candidates suffice.
    consider(p, ClosestPointOnTriangle(p, a, b, c));
    consider(q, ClosestPointOnTriangle(q, a, b, c));
    Vector3 verts[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        float s, u;
        Vector3 c1, c2;
        ClosestSegmentSegment(p, q, verts[i], verts[(i + 1) % 3], s, u, c1, c2);
        consider(c1, c2);
    }
    return best;
}

bool Geometry::RayTriangle(Vector3 origin, Vector3 dir, Vector3 a, Vector3 b, Vector3 c, float maxT,
                           bool oneSided, float& t) {
    Vector3 e1 = b - a, e2 = c - a;
    Vector3 pvec = Vector3::Cross(dir, e2);
    float det = Vector3::Dot(e1, pvec);
    // A determinant near zero means the ray is parallel to the plane or the triangle has no area.
    if (std::fabs(det) < 1e-12f) return false;
    if (oneSided) {
        // Keep only faces whose normal cross(e1, e2) points against the ray.
        Vector3 n = Vector3::Cross(e1, e2);
        if (Vector3::Dot(n, dir) >= 0) return false;
    }
    float inv = 1.0f / det;
    Vector3 tvec = origin - a;
    // u and v are the weights of b and c at the hit point, so it lies inside when both are
    // non-negative and their sum is at most 1.
    float u = Vector3::Dot(tvec, pvec) * inv;
    if (u < 0 || u > 1) return false;
    Vector3 qvec = Vector3::Cross(tvec, e1);
    float v = Vector3::Dot(dir, qvec) * inv;
    if (v < 0 || u + v > 1) return false;
    float tt = Vector3::Dot(e2, qvec) * inv;
    if (tt < 0 || tt > maxT) return false;
    t = tt;
    return true;
}

// Expects a unit dir, as the quadratic omits its leading coefficient. From 5 units in front of a
// sphere of radius 1, c = 24, b = -5 and disc = 1, so t = 4.
bool Geometry::RaySphere(Vector3 origin, Vector3 dir, Vector3 center, float radius, float maxT, float& t) {
    Vector3 m = origin - center;
    float c = Vector3::Dot(m, m) - radius * radius;
    if (c <= 0) return false;  // starts inside
    float b = Vector3::Dot(m, dir);
    // Outside the sphere and heading away from its centre, the ray cannot hit.
    if (b > 0) return false;
    float disc = b * b - c;
    if (disc < 0) return false;
    float tt = -b - std::sqrt(disc);
    if (tt < 0 || tt > maxT) return false;
    t = tt;
    return true;
}

bool Geometry::RayCapsule(Vector3 origin, Vector3 dir, Vector3 a, Vector3 b, float radius, float maxT,
                          float& t, Vector3& normal) {
    float s;
    if ((origin - ClosestPointOnSegment(origin, a, b, s)).sqrMagnitude() <= radius * radius) return false;
    float best = Mathf::Infinity;
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // Infinite cylinder part, limited to the segment's span.
    if (len2 > 1e-12f) {
        Vector3 axis = ab / std::sqrt(len2);
        Vector3 m = origin - a;
        // Removing the parts along the axis turns the cylinder test into a circle test in the
        // perpendicular plane.
        Vector3 dPerp = dir - axis * Vector3::Dot(dir, axis);
        Vector3 mPerp = m - axis * Vector3::Dot(m, axis);
        float qa = Vector3::Dot(dPerp, dPerp), qb = Vector3::Dot(mPerp, dPerp),
              qc = Vector3::Dot(mPerp, mPerp) - radius * radius;
        // A ray parallel to the axis has no perpendicular part and can only enter through a cap.
        if (qa > 1e-12f) {
            float disc = qb * qb - qa * qc;
            if (disc >= 0) {
                float tt = (-qb - std::sqrt(disc)) / qa;
                if (tt >= 0) {
                    float h = Vector3::Dot(m + dir * tt, axis);
                    // h is the distance along the axis; comparing squares keeps the hit between a
                    // and b without another root.
                    if (h >= 0 && h * h <= len2) best = tt;
                }
            }
        }
    }
    for (Vector3 cap : {a, b}) {
        float tt;
        if (RaySphere(origin, dir, cap, radius, maxT, tt) && tt < best) best = tt;
    }
    if (best > maxT) return false;
    t = best;
    Vector3 p = origin + dir * t;
    float u;
    // Measured from the nearest point on the core segment, which suits both the side and the caps.
    normal = (p - ClosestPointOnSegment(p, a, b, u)).normalized();
    return true;
}

// Works in the box's own frame, centred on the origin with half extents h. From x = -5 towards +x
// with h.x = 1, the slab spans t = 4 to 6, so the hit is at 4 with normal -x.
bool Geometry::RayBox(Vector3 origin, Vector3 dir, Vector3 h, float maxT, float& t, Vector3& normal) {
    if (std::fabs(origin.x) <= h.x && std::fabs(origin.y) <= h.y && std::fabs(origin.z) <= h.z) return false;
    float t0 = 0.0f, t1 = maxT;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A parallel ray never crosses this slab's planes, so it must already lie between them;
        // this also avoids dividing by zero.
        if (std::fabs(dir[i]) < 1e-12f) {
            if (origin[i] < -h[i] || origin[i] > h[i]) return false;
            continue;
        }
        float inv = 1.0f / dir[i];
        float a = (-h[i] - origin[i]) * inv, b = (h[i] - origin[i]) * inv;
        float s = -1.0f;
        // Travelling in the negative direction enters through the positive face, so the normal's
        // sign changes with the swap.
        if (a > b) {
            std::swap(a, b);
            s = 1.0f;
        }
        if (a > t0) {
            t0 = a;
            axis = i;
            sign = s;
        }
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    if (axis < 0) return false;
    t = t0;
    normal = Vector3::zero();
    normal[axis] = sign;
    return true;
}

Vector3 Geometry::AnyPerpendicular(Vector3 n) {
    // For a unit n, 0.57 is just under 1/sqrt(3). If |n.x| is at most that, y and z together have
    // a length of at least 0.82, so neither branch normalises a vector near zero.
    Vector3 t = std::fabs(n.x) > 0.57f ? Vector3{n.y, -n.x, 0.0f} : Vector3{0.0f, n.z, -n.y};
    return t.normalized();
}

}  // namespace engine
