/*
 * Computes contacts, overlap and signed distance between two posed shapes. Spheres and capsules
 * are handled as points grown by a radius that ask the other shape for its closest feature. Boxes
 * against boxes or triangles go through a separating-axis test, then an edge contact or face
 * clipping. Height fields and meshes are walked triangle by triangle in their own frame. Manifold
 * normals run from A to B, so a path that swaps the shapes must call Flip before handing its
 * points on.
 */
#include "platform/physics/Narrowphase.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A convex primitive the narrow phase can query for the closest surface point: sphere, capsule, box or
// a single triangle.
struct Convex {
    // MakeTriangle sets this to Mesh, which has no case in ClosestFeature's switch, so isTriangle
    // has to be tested before the type.
    ShapeType type;
    Pose pose;
    Vector3 halfExtents;
    float radius = 0.0f;
    Vector3 segA, segB;  // capsule cap centres, world
    Triangle tri;
    bool isTriangle = false;
};

Convex MakeConvex(const ShapeGeometry& g, const Pose& pose) {
    Convex c;
    c.type = g.type;
    c.pose = pose;
    c.halfExtents = g.halfExtents;
    c.radius = g.radius;
    // The cap centres land in whatever frame the pose maps to. For surface pairs that is the
    // surface's frame, not the world.
    if (g.type == ShapeType::Capsule) g.CapsuleSegment(pose, c.segA, c.segB);
    return c;
}

Convex MakeTriangle(const Triangle& t) {
    Convex c;
    c.type = ShapeType::Mesh;
    c.tri = t;
    c.isTriangle = true;
    return c;
}

// Signed distance from p to the surface of c, with the closest surface point and the outward normal there.
float ClosestFeature(const Convex& c, Vector3 p, Vector3& surface, Vector3& outward) {
    if (c.isTriangle) {
        const Triangle& t = c.tri;
        Vector3 n = t.Normal();
        Vector3 q = Geometry::ClosestPointOnTriangle(p, t.a, t.b, t.c);
        Vector3 d = p - q;
        float dist = d.magnitude();
        float planeDist = Vector3::Dot(p - t.a, n);
        // The closest distance equals the plane distance only when p projects inside the triangle;
        // the small slack absorbs rounding. A point 2 below the interior has dist 2, within
        // 2.00201, and returns -2. Shifted 1 past the edge it has dist 2.236 and is handled as an
        // ordinary outside point.
        if (t.oneSided && planeDist < 0.0f && dist <= -planeDist * 1.001f + 1e-5f) {
            // Under a terrain surface, inside the triangle's prism: push back up through the front.
            outward = n;
            surface = p - n * planeDist;
            return planeDist;
        }
        if (dist > 1e-6f) {
            outward = d / dist;
        } else {
            // With p on the triangle there is no offset to normalise, so the face normal stands
            // in: the front for one-sided triangles, otherwise the side p is on.
            outward = (planeDist >= 0.0f || t.oneSided) ? n : -n;
        }
        // From here the distance is never negative, since a triangle has no inside. Overlap with a
        // sphere or capsule appears once the caller subtracts the radius.
        surface = q;
        return dist;
    }
    switch (c.type) {
        case ShapeType::Sphere: {
            Vector3 d = p - c.pose.position;
            float dist = d.magnitude();
            // At the exact centre every direction is equally near, so up is picked to avoid
            // dividing by zero.
            outward = dist > 1e-6f ? d / dist : Vector3::up();
            surface = c.pose.position + outward * c.radius;
            return dist - c.radius;
        }
        case ShapeType::Capsule: {
            float t;
            Vector3 s = Geometry::ClosestPointOnSegment(p, c.segA, c.segB, t);
            Vector3 d = p - s;
            float dist = d.magnitude();
            // A point on the axis itself is pushed out sideways, along an arbitrary perpendicular
            // to the segment.
            outward = dist > 1e-6f ? d / dist : Geometry::AnyPerpendicular((c.segB - c.segA).normalized());
            surface = s + outward * c.radius;
            return dist - c.radius;
        }
        case ShapeType::Box: {
            Vector3 lp = c.pose.InverseTransformPoint(p);
            Vector3 h = c.halfExtents;
            // Clamping in the box's frame gives the nearest point for an outside p. For an inside
            // p it changes nothing, so dist is 0 and the code falls through to the face search
            // below.
            Vector3 q{std::clamp(lp.x, -h.x, h.x), std::clamp(lp.y, -h.y, h.y), std::clamp(lp.z, -h.z, h.z)};
            Vector3 d = lp - q;
            float dist = d.magnitude();
            if (dist > 1e-6f) {
                outward = c.pose.TransformDirection(d / dist);
                surface = c.pose.TransformPoint(q);
                return dist;
            }
            // Inside, the way out is through the face with the smallest gap. With h = (1, 2, 3)
            // and lp = (0.5, 0, -2.9) the gaps are 0.5, 2 and 0.1, so the normal is -z, the
            // surface point is (0.5, 0, -3) and the result is -0.1.
            int axis = 0;
            float best = Mathf::Infinity;
            for (int i = 0; i < 3; ++i) {
                float di = h[i] - std::fabs(lp[i]);
                if (di < best) {
                    best = di;
                    axis = i;
                }
            }
            Vector3 n = Vector3::zero();
            n[axis] = lp[axis] >= 0 ? 1.0f : -1.0f;
            q = lp;
            q[axis] = n[axis] * h[axis];
            outward = c.pose.TransformDirection(n);
            surface = c.pose.TransformPoint(q);
            return -best;
        }
        // An infinite distance fails the margin test of the callers, so an unsupported type yields
        // no contact.
        default:
            outward = Vector3::up();
            surface = p;
            return Mathf::Infinity;
    }
}

// Contacts of a sphere-swept set of points (radius r) as shape A against the convex B.
void PointsVsConvex(const Vector3* pts, int n, float r, const Convex& b, float margin, ContactManifold& out) {
    for (int i = 0; i < n; ++i) {
        Vector3 q, nOut;
        float sd = ClosestFeature(b, pts[i], q, nOut);
        // Growing the point by r shortens the distance by r: a sphere of radius 0.5 centred 0.4
        // above a face gets -0.1, an overlap. The normal is negated below because nOut leaves B
        // while a manifold normal must point from A to B.
        float sep = sd - r;
        if (sep <= margin) out.Add(q, -nOut, sep);
    }
}

// The capsule point closest to the convex b (the signed distance along the segment is convex).
Vector3 SegmentPointNearest(Vector3 a, Vector3 bEnd, const Convex& b) {
    if (b.type == ShapeType::Sphere && !b.isTriangle) {
        float t;
        return Geometry::ClosestPointOnSegment(b.pose.position, a, bEnd, t);
    }
    if (b.type == ShapeType::Capsule && !b.isTriangle) {
        float s, t;
        Vector3 c1, c2;
        Geometry::ClosestSegmentSegment(a, bEnd, b.segA, b.segB, s, t, c1, c2);
        return c1;
    }
    if (b.isTriangle) {
        Vector3 onSeg, onTri;
        Geometry::ClosestSegmentTriangle(a, bEnd, b.tri.a, b.tri.b, b.tri.c, onSeg, onTri);
        return onSeg;
    }
    // Only a box gets this far. It has no closed form here, so a ternary search drops the third
    // that cannot hold the minimum. Each pass keeps 2/3 of the interval, and after 24 passes about
    // 0.00006 of the segment's length is left.
    float lo = 0.0f, hi = 1.0f;
    auto f = [&](float t) {
        Vector3 q, n;
        return ClosestFeature(b, a + (bEnd - a) * t, q, n);
    };
    for (int it = 0; it < 24; ++it) {
        float m1 = lo + (hi - lo) / 3.0f, m2 = hi - (hi - lo) / 3.0f;
        if (f(m1) < f(m2))
            hi = m2;
        else
            lo = m1;
    }
    return a + (bEnd - a) * ((lo + hi) * 0.5f);
}

void SweptVsConvex(const Convex& a, const Convex& b, float margin, ContactManifold& out) {
    if (a.type == ShapeType::Sphere) {
        PointsVsConvex(&a.pose.position, 1, a.radius, b, margin, out);
        return;
    }
    // The caps give a capsule lying flat two supports, while the nearest point catches an edge or
    // corner that touches between them. It may coincide with a cap, and points beyond the margin
    // are dropped by PointsVsConvex.
    Vector3 pts[3] = {a.segA, a.segB, SegmentPointNearest(a.segA, a.segB, b)};
    PointsVsConvex(pts, 3, a.radius, b, margin, out);
}

// Vector3::normalized, inlined: the box-box contact calls it several times per pair.
inline Vector3 Unit(Vector3 v) {
    const float mag = v.magnitude();
    return mag > 1e-5f ? v / mag : Vector3::zero();
}

// Convex polyhedra (boxes and triangles) for the separating-axis test with face clipping.
struct Polytope {
    // The arrays are sized for a box: 8 corners, 6 faces of up to 4 corners, 12 edges. fn holds
    // outward face normals, fv and fc the corner indices and corner count of each face, and e the
    // corner pair of each edge.
    int nv = 0;
    Vector3 v[8];
    int nf = 0;
    Vector3 fn[6];
    int fv[6][4];
    int fc[6];
    int ne = 0;
    int e[12][2];
    // axes lists the face normals and dirs the edge directions to test, with parallel ones entered
    // once because both signs of an axis are covered by one projection. A box pair therefore needs
    // at most 3 + 3 + 9 = 15 axes.
    int nAxes = 0;
    Vector3 axes[3];
    int nDirs = 0;
    Vector3 dirs[3];
    bool oneSided = false;
    // A box projects onto any axis as its centre plus or minus its half extents along its own axes,
    // which is far cheaper than projecting its eight corners.
    bool box = false;
    // Filled in only when box is set. Center() averages the corners instead and so works for
    // triangles too.
    Vector3 center, half;
    Vector3 Center() const {
        Vector3 c;
        for (int i = 0; i < nv; ++i) c += v[i];
        return c / static_cast<float>(nv);
    }
};

Polytope BoxPolytope(const Pose& pose, Vector3 h) {
    Polytope p;
    Vector3 ax[3] = {pose.rotation * Vector3::right(), pose.rotation * Vector3::up(),
                     pose.rotation * Vector3::forward()};
    // The corners from the centre and the three turned half axes: three rotations, not eight.
    const Vector3 hx = ax[0] * h.x, hy = ax[1] * h.y, hz = ax[2] * h.z;
    p.nv = 8;
    // The bits of the corner index choose the signs along x, y and z: corner 5 (binary 101) is +x,
    // -y, +z. The face and edge tables below depend on this numbering.
    for (int i = 0; i < 8; ++i)
        p.v[i] = pose.position + ((i & 1) ? hx : -hx) + ((i & 2) ? hy : -hy) + ((i & 4) ? hz : -hz);
    // Faces come in the order +x, -x, +y, -y, +z, -z, which the f / 2 and f % 2 below rely on.
    // Corners follow the perimeter but not with one consistent winding, so FaceContacts corrects
    // the sign of its side planes itself.
    static const int faces[6][4] = {{1, 3, 7, 5}, {0, 2, 6, 4}, {2, 3, 7, 6},
                                    {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 1, 3, 2}};
    static const int edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                     {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    p.nf = 6;
    for (int f = 0; f < 6; ++f) {
        p.fn[f] = ax[f / 2] * (f % 2 == 0 ? 1.0f : -1.0f);
        p.fc[f] = 4;
        for (int k = 0; k < 4; ++k) p.fv[f][k] = faces[f][k];
    }
    p.ne = 12;
    for (int i = 0; i < 12; ++i) {
        p.e[i][0] = edges[i][0];
        p.e[i][1] = edges[i][1];
    }
    p.nAxes = p.nDirs = 3;
    for (int i = 0; i < 3; ++i) p.axes[i] = p.dirs[i] = ax[i];
    p.box = true;
    p.center = pose.position;
    p.half = h;
    return p;
}

Polytope TrianglePolytope(const Triangle& t) {
    Polytope p;
    p.nv = 3;
    p.v[0] = t.a;
    p.v[1] = t.b;
    p.v[2] = t.c;
    Vector3 n = t.Normal();
    // The flat triangle gets a front and a back face so that FaceContacts can choose either one,
    // yet a single entry in axes, since the two normals are opposite.
    p.nf = 2;
    p.fn[0] = n;
    p.fn[1] = -n;
    p.fc[0] = p.fc[1] = 3;
    p.fv[0][0] = 0, p.fv[0][1] = 1, p.fv[0][2] = 2;
    p.fv[1][0] = 0, p.fv[1][1] = 2, p.fv[1][2] = 1;
    p.ne = 3;
    for (int i = 0; i < 3; ++i) {
        p.e[i][0] = i;
        p.e[i][1] = (i + 1) % 3;
        p.dirs[i] = (p.v[(i + 1) % 3] - p.v[i]).normalized();
    }
    p.nDirs = 3;
    p.nAxes = 1;
    p.axes[0] = n;
    p.oneSided = t.oneSided;
    return p;
}

// Inline: the box-box test calls it thirty times a pair.
inline void Project(const Polytope& p, Vector3 axis, float& lo, float& hi) {
    if (p.box) {
        const float c = Vector3::Dot(p.center, axis);
        // The half extents weighted by how far each box axis leans along the tested axis; absolute
        // values pick the farthest corner without visiting any.
        const float r = p.half.x * std::fabs(Vector3::Dot(p.axes[0], axis)) +
                        p.half.y * std::fabs(Vector3::Dot(p.axes[1], axis)) +
                        p.half.z * std::fabs(Vector3::Dot(p.axes[2], axis));
        lo = c - r;
        hi = c + r;
        return;
    }
    lo = hi = Vector3::Dot(p.v[0], axis);
    for (int i = 1; i < p.nv; ++i) {
        float d = Vector3::Dot(p.v[i], axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// Keeps the part of a convex polygon where dot(x, planeN) <= planeD and returns its corner count,
// 0 when nothing is left. out must not be the same array as in, because corners are still read
// after earlier results are written.
int ClipPolygon(const Vector3* in, int n, Vector3 planeN, float planeD, Vector3* out) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        Vector3 a = in[i], b = in[(i + 1) % n];
        float da = Vector3::Dot(a, planeN) - planeD, db = Vector3::Dot(b, planeN) - planeD;
        if (da <= 0) out[m++] = a;
        // The cut lies at the fraction da / (da - db): with da = -1 and db = 3 that is 0.25 of the
        // way to b. A corner exactly on the plane can be written twice.
        if ((da < 0) != (db < 0) && da != db) out[m++] = a + (b - a) * (da / (da - db));
    }
    return m;
}

// The axis with the greatest separation so far, which for overlapping shapes is the one with the
// least penetration. n points from A to B; i and j index the axes or edge directions used, and i
// stays -1 while no axis has been recorded.
struct Best {
    float sep = -Mathf::Infinity;
    Vector3 n;
    int i = -1, j = -1;
};

// The nearest points of the two edges that make the deepest edge-edge axis.
void EdgeContact(const Polytope& A, const Polytope& B, const Best& edge, float margin, ContactManifold& out) {
    Vector3 n = edge.n;
    auto pick = [&](const Polytope& P, Vector3 dir, bool maxSide, Vector3& p0, Vector3& p1) {
        float best = maxSide ? -Mathf::Infinity : Mathf::Infinity;
        for (int k = 0; k < P.ne; ++k) {
            Vector3 a = P.v[P.e[k][0]], b = P.v[P.e[k][1]];
            Vector3 d = Unit(b - a);
            // A box has four parallel edges per direction, so the direction index alone does not
            // name one. Among edges within about 8 degrees of dir, the farthest along n is taken
            // for A and the least far for B, which are the two that face each other.
            if (std::fabs(Vector3::Dot(d, dir)) < 0.99f) continue;
            float s = Vector3::Dot((a + b) * 0.5f, n);
            if (maxSide ? s > best : s < best) {
                best = s;
                p0 = a;
                p1 = b;
            }
        }
    };
    Vector3 a0, a1, b0, b1;
    pick(A, A.dirs[edge.i], true, a0, a1);
    pick(B, B.dirs[edge.j], false, b0, b1);
    float s, t;
    Vector3 cA, cB;
    Geometry::ClosestSegmentSegment(a0, a1, b0, b1, s, t, cA, cB);
    // Measured along n instead of as a length, so that edges which have passed each other give a
    // negative separation.
    float sep = Vector3::Dot(cB - cA, n);
    if (sep <= margin) out.Add(cB, n, sep);
}

// The incident face of one polytope clipped against the sides of the other's reference face.
void FaceContacts(const Polytope& A, const Polytope& B, bool refIsA, const Best& face, float margin,
                  ContactManifold& out) {
    const Polytope& R = refIsA ? A : B;
    const Polytope& I = refIsA ? B : A;
    Vector3 refN = refIsA ? face.n : -face.n;  // outward from R towards I
    int rf = 0, inf = 0;
    float bestR = -Mathf::Infinity, bestI = Mathf::Infinity;
    // The reference face is the one looking most towards the other shape; the incident face, found
    // next, is the one turned most directly against it.
    for (int f = 0; f < R.nf; ++f) {
        float d = Vector3::Dot(R.fn[f], refN);
        if (d > bestR) {
            bestR = d;
            rf = f;
        }
    }
    for (int f = 0; f < I.nf; ++f) {
        float d = Vector3::Dot(I.fn[f], refN);
        if (d < bestI) {
            bestI = d;
            inf = f;
        }
    }
    // A convex polygon crosses a plane at most twice, so a clip adds at most two points. A quad
    // cut by four sides reaches at most 4 + 4 * 2 = 12 entries, within the 16 here.
    Vector3 poly[16], tmp[16];
    int count = I.fc[inf];
    for (int k = 0; k < count; ++k) poly[k] = I.v[I.fv[inf][k]];
    Vector3 faceN = R.fn[rf];
    Vector3 refCenter;
    for (int k = 0; k < R.fc[rf]; ++k) refCenter += R.v[R.fv[rf][k]];
    refCenter = refCenter / static_cast<float>(R.fc[rf]);
    for (int k = 0; k < R.fc[rf] && count > 0; ++k) {
        Vector3 p0 = R.v[R.fv[rf][k]], p1 = R.v[R.fv[rf][(k + 1) % R.fc[rf]]];
        Vector3 side = Unit(Vector3::Cross(p1 - p0, faceN));
        // The cross product's sign depends on the face's winding, so the plane is turned until the
        // face centre is on the kept, negative side.
        if (Vector3::Dot(side, refCenter - p0) > 0) side = -side;
        count = ClipPolygon(poly, count, side, Vector3::Dot(side, p0), tmp);
        for (int q = 0; q < count; ++q) poly[q] = tmp[q];
    }
    Vector3 n = face.n;  // A towards B
    Vector3 refPoint = R.v[R.fv[rf][0]];
    for (int k = 0; k < count; ++k) {
        // Height above the reference face: negative means the incident point has sunk below it.
        // Points higher than the margin make no contact.
        float d = Vector3::Dot(poly[k] - refPoint, faceN);
        if (d > margin) continue;
        // The stored point must be on B. When A is the reference, the clipped points already lie
        // on B's face; otherwise they lie on A's and are moved by d along the normal onto B's
        // reference face.
        if (refIsA)
            out.Add(poly[k], n, d);
        else
            out.Add(poly[k] - faceN * d, n, d);
    }
}

void PolytopeContacts(const Polytope& A, const Polytope& B, float margin, ContactManifold& out) {
    Best faceA, faceB, edge;
    auto test = [&](Vector3 axis, Best& best, int i, int j, bool plusOnly) {
        float loA, hiA, loB, hiB;
        Project(A, axis, loA, hiA);
        Project(B, axis, loB, hiB);
        // s1 is the gap when B is on the positive side of A, s2 when it is on the negative side.
        // For A = [0, 2] and B = [1.5, 3] they are -0.5 and -3, so the positive side wins with 0.5
        // of overlap. With plusOnly the negative side is ignored and the normal stays on the
        // front.
        float s1 = loB - hiA, s2 = loA - hiB;
        float sep = s1;
        Vector3 n = axis;
        if (!plusOnly && s2 > s1) {
            sep = s2;
            n = -axis;
        }
        // A gap wider than the margin on one axis proves the shapes apart, and the false result
        // makes the caller stop with no contacts.
        if (sep > best.sep) best = {sep, n, i, j};
        return sep <= margin;
    };
    for (int i = 0; i < A.nAxes; ++i)
        if (!test(A.axes[i], faceA, i, -1, A.oneSided)) return;
    for (int i = 0; i < B.nAxes; ++i)
        if (!test(B.axes[i], faceB, i, -1, false)) return;
    for (int i = 0; i < A.nDirs; ++i) {
        for (int j = 0; j < B.nDirs; ++j) {
            Vector3 axis = Vector3::Cross(A.dirs[i], B.dirs[j]);
            float len = axis.magnitude();
            // Nearly parallel edges give no usable cross product, and dividing by its length would
            // blow up rounding errors.
            if (len < 1e-4f) continue;
            if (!test(axis / len, edge, i, j, false)) return;
        }
    }
    // Prefer faces (stable, several points), and A's face (the terrain side for triangles) over B's.
    const float faceTolerance = 0.005f, edgeTolerance = 0.01f;
    // B's face must beat A's by more than 0.005 to become the reference, and an edge must beat the
    // chosen face by more than 0.01. With A at -0.020, B at -0.017 and an edge at -0.012, A's face
    // is still used.
    bool refIsA = faceA.sep + faceTolerance >= faceB.sep;
    Best face = refIsA ? faceA : faceB;
    if (A.oneSided) {
        // A body below a terrain triangle is pushed back up through its face.
        float planeDist = Vector3::Dot(B.Center() - A.v[0], A.axes[0]);
        if (planeDist < 0) {
            refIsA = true;
            face = faceA;
            // Rules out the edge branch below, which could otherwise push the body sideways or
            // down.
            edge.sep = -Mathf::Infinity;
        }
    }
    if (edge.i >= 0 && edge.sep > face.sep + edgeTolerance) {
        EdgeContact(A, B, edge, margin, out);
        return;
    }
    FaceContacts(A, B, refIsA, face, margin, out);
}

// A convex (as B) against one triangle (as A); normals point from the triangle towards the convex.
void TriangleVsConvex(const Triangle& t, const ShapeGeometry& g, const Pose& pose, float margin,
                      ContactManifold& out) {
    if (g.type == ShapeType::Box) {
        PolytopeContacts(TrianglePolytope(t), BoxPolytope(pose, g.halfExtents), margin, out);
        return;
    }
    // out may already hold points from earlier triangles, so the swapped result is collected and
    // flipped on its own; flipping out would turn those as well.
    ContactManifold local;
    SweptVsConvex(MakeConvex(g, pose), MakeTriangle(t), margin, local);
    local.Flip();
    for (int i = 0; i < local.count; ++i)
        out.Add(local.points[i].pointB, local.points[i].normal, local.points[i].separation);
}

// Convex a against a height field or mesh b.
void ConvexVsSurface(const ShapeGeometry& a, const Pose& poseA, const ShapeGeometry& b, const Pose& poseB,
                     float margin, ContactManifold& out) {
    // Work in the surface's frame so its triangles need no transforming.
    Pose rel = poseB.Inverse() * poseA;
    // Bounds of the convex in the surface's frame, widened so that triangles it does not touch but
    // that lie within the margin are still visited.
    Aabb box = a.ComputeAabb(rel).Expanded(margin);
    ContactManifold local;
    auto visit = [&](const Triangle& t) { TriangleVsConvex(t, a, rel, margin, local); };
    if (b.type == ShapeType::HeightField)
        b.heightField->ForEachTriangle(box, visit);
    else
        b.mesh->ForEachTriangle(box, visit);
    local.Reduce();
    // local: A = surface, B = convex, in the surface frame. Flip to (convex, surface) and go to world.
    local.Flip();
    // Points and normals are converted but separations are copied as they are, which relies on
    // poses carrying no scale.
    for (int i = 0; i < local.count; ++i) {
        const ManifoldPoint& p = local.points[i];
        out.Add(poseB.TransformPoint(p.pointB), poseB.TransformDirection(p.normal), p.separation);
    }
}

// The same axes as PolytopeContacts, but without an early exit, because the largest separation
// over all of them is the answer. For overlapping shapes it is minus the smallest penetration.
float PolytopeSeparation(const Polytope& A, const Polytope& B) {
    float best = -Mathf::Infinity;
    auto test = [&](Vector3 axis, bool plusOnly) {
        float loA, hiA, loB, hiB;
        Project(A, axis, loA, hiA);
        Project(B, axis, loB, hiB);
        float sep = loB - hiA;
        if (!plusOnly) sep = std::max(sep, loA - hiB);
        best = std::max(best, sep);
    };
    // With the centre of B in front of the triangle, the front gap is already the larger of the
    // two, so the back one can be skipped.
    for (int i = 0; i < A.nAxes; ++i)
        test(A.axes[i], A.oneSided && Vector3::Dot(B.Center() - A.v[0], A.axes[0]) >= 0);
    for (int i = 0; i < B.nAxes; ++i) test(B.axes[i], false);
    for (int i = 0; i < A.nDirs; ++i) {
        for (int j = 0; j < B.nDirs; ++j) {
            Vector3 axis = Vector3::Cross(A.dirs[i], B.dirs[j]);
            float len = axis.magnitude();
            if (len >= 1e-4f) test(axis / len, false);
        }
    }
    return best;
}

float SweptDistance(const Convex& a, const Convex& b) {
    if (a.type == ShapeType::Sphere) {
        Vector3 q, n;
        return ClosestFeature(b, a.pose.position, q, n) - a.radius;
    }
    // The search against a box ends slightly inside the segment, so testing the caps too keeps the
    // result exact when the minimum is at an end.
    Vector3 pts[3] = {a.segA, a.segB, SegmentPointNearest(a.segA, a.segB, b)};
    float best = Mathf::Infinity;
    for (Vector3 p : pts) {
        Vector3 q, n;
        best = std::min(best, ClosestFeature(b, p, q, n) - a.radius);
    }
    return best;
}

float ConvexDistance(const ShapeGeometry& a, const Pose& pa, const ShapeGeometry& b, const Pose& pb) {
    if (a.type == ShapeType::Box && b.type == ShapeType::Box)
        return PolytopeSeparation(BoxPolytope(pa, a.halfExtents), BoxPolytope(pb, b.halfExtents));
    // SweptDistance needs a sphere or capsule first. Swapping the arguments is harmless because
    // distance has no direction, so nothing has to be flipped.
    if (a.type == ShapeType::Box) return SweptDistance(MakeConvex(b, pb), MakeConvex(a, pa));
    return SweptDistance(MakeConvex(a, pa), MakeConvex(b, pb));
}

}  // namespace

namespace {

// Signed distance from a point to a box's surface, in the box's frame.
float PointBoxDistance(Vector3 local, Vector3 h) {
    // Outside, the excess over each half extent forms the offset: h = (1, 1, 1) and local = (4, 5,
    // 0) give (3, 4, 0), a distance of 5. Inside, all excesses are 0 and the result is minus the
    // gap to the nearest face, so (0.8, 0, 0) gives -0.2.
    const Vector3 outside{std::max(std::fabs(local.x) - h.x, 0.0f), std::max(std::fabs(local.y) - h.y, 0.0f),
                          std::max(std::fabs(local.z) - h.z, 0.0f)};
    const float out = outside.magnitude();
    if (out > 0.0f) return out;
    return -std::min({h.x - std::fabs(local.x), h.y - std::fabs(local.y), h.z - std::fabs(local.z)});
}

}  // namespace

float Narrowphase::Distance(const ShapeGeometry& a, const Pose& poseA, const ShapeGeometry& b,
                            const Pose& poseB, float maxDistance) {
    // The common pairs of queries and triggers, answered directly.
    if (a.type == ShapeType::Sphere && b.type == ShapeType::Sphere)
        return (poseA.position - poseB.position).magnitude() - a.radius - b.radius;
    if (a.type == ShapeType::Sphere && b.type == ShapeType::Box)
        return PointBoxDistance(poseB.InverseTransformPoint(poseA.position), b.halfExtents) - a.radius;
    if (a.type == ShapeType::Box && b.type == ShapeType::Sphere)
        return PointBoxDistance(poseA.InverseTransformPoint(poseB.position), a.halfExtents) - b.radius;
    bool aConvex = a.IsConvex(), bConvex = b.IsConvex();
    if (!aConvex && !bConvex) return Mathf::Infinity;
    if (aConvex && bConvex) return ConvexDistance(a, poseA, b, poseB);
    const ShapeGeometry& c = aConvex ? a : b;
    const ShapeGeometry& s = aConvex ? b : a;
    const Pose& pc = aConvex ? poseA : poseB;
    const Pose& ps = aConvex ? poseB : poseA;
    Pose rel = ps.Inverse() * pc;
    // maxDistance only limits which triangles are visited, and a negative one counts as 0. A
    // result above it can exceed the true distance, or be Infinity when no triangle was visited.
    // Pairs of convex shapes ignore it.
    Aabb box = c.ComputeAabb(rel).Expanded(std::max(0.0f, maxDistance));
    float best = Mathf::Infinity;
    auto visit = [&](const Triangle& t) {
        float d;
        if (c.type == ShapeType::Box)
            d = PolytopeSeparation(TrianglePolytope(t), BoxPolytope(rel, c.halfExtents));
        else
            d = SweptDistance(MakeConvex(c, rel), MakeTriangle(t));
        best = std::min(best, d);
    };
    if (s.type == ShapeType::HeightField)
        s.heightField->ForEachTriangle(box, visit);
    else
        s.mesh->ForEachTriangle(box, visit);
    return best;
}

bool Narrowphase::Collide(const ShapeGeometry& a, const Pose& poseA, const ShapeGeometry& b,
                          const Pose& poseB, float margin, ContactManifold& out) {
    // Cleared first, so the early returns leave an empty manifold and not the caller's old points.
    out.count = 0;
    bool aConvex = a.IsConvex(), bConvex = b.IsConvex();
    if (!aConvex && !bConvex) return false;
    if (!bConvex) {
        ConvexVsSurface(a, poseA, b, poseB, margin, out);
        return out.count > 0;
    }
    if (!aConvex) {
        // The convex shape has to come first, so the pair is swapped and the finished manifold
        // flipped back to the caller's order.
        ConvexVsSurface(b, poseB, a, poseA, margin, out);
        out.Flip();
        return out.count > 0;
    }
    if (a.type == ShapeType::Box && b.type == ShapeType::Box) {
        PolytopeContacts(BoxPolytope(poseA, a.halfExtents), BoxPolytope(poseB, b.halfExtents), margin, out);
    } else if (a.type == ShapeType::Box) {
        // Sphere-swept shapes query the box; b is a sphere or capsule.
        SweptVsConvex(MakeConvex(b, poseB), MakeConvex(a, poseA), margin, out);
        out.Flip();
    } else {
        SweptVsConvex(MakeConvex(a, poseA), MakeConvex(b, poseB), margin, out);
        if (a.type == ShapeType::Capsule && b.type == ShapeType::Capsule) {
            // Parallel capsules rest on a line: let b's caps contribute their own points.
            ContactManifold extra;
            // The roles are reversed here, with b's caps as the swept points and a as the target.
            // A separate manifold lets Flip turn only these points before they join the others.
            Convex cb = MakeConvex(b, poseB);
            Vector3 caps[2] = {cb.segA, cb.segB};
            PointsVsConvex(caps, 2, b.radius, MakeConvex(a, poseA), margin, extra);
            extra.Flip();
            for (int i = 0; i < extra.count; ++i)
                out.Add(extra.points[i].pointB, extra.points[i].normal, extra.points[i].separation);
        }
    }
    // Trims the candidates, up to five for two capsules, to at most Kept. Surface pairs returned
    // earlier because ConvexVsSurface has already reduced theirs.
    out.Reduce();
    return out.count > 0;
}

bool Narrowphase::Overlap(const ShapeGeometry& a, const Pose& poseA, const ShapeGeometry& b,
                          const Pose& poseB) {
    // A margin of 0 leaves out shapes that are merely near, while a separation of exactly 0 counts
    // as overlapping. Two surfaces never overlap, since Collide returns false for them.
    ContactManifold m;
    if (!Collide(a, poseA, b, poseB, 0.0f, m)) return false;
    return m.MinSeparation() <= 0.0f;
}

}  // namespace engine
