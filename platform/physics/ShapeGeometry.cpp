/*
 * Describes collision shapes by type and size and answers the geometric questions about them:
 * bounds, volume, inertia and ray hits. The factories fill only the fields their type needs, and
 * the other methods switch on that type to choose which to read. Sizes already include any scale,
 * because the pose passed in holds just position and rotation. Height fields and meshes are
 * shared, read-only data that do their own ray tests.
 */
#include "platform/physics/ShapeGeometry.h"

#include <cmath>

namespace engine {

ShapeGeometry ShapeGeometry::Sphere(float radius) {
    ShapeGeometry g;
    g.type = ShapeType::Sphere;
    g.radius = radius;
    return g;
}

ShapeGeometry ShapeGeometry::Box(Vector3 halfExtents) {
    ShapeGeometry g;
    g.type = ShapeType::Box;
    g.halfExtents = halfExtents;
    return g;
}

ShapeGeometry ShapeGeometry::Capsule(float radius, float halfSegment, int axis) {
    ShapeGeometry g;
    g.type = ShapeType::Capsule;
    g.radius = radius;
    // A capsule shorter than its two caps gets no straight part and becomes a sphere: -0.5 turns
    // into 0.
    g.halfSegment = std::max(0.0f, halfSegment);
    // 0, 1 and 2 select x, y and z; anything else falls back to y, which also keeps the indexing
    // by axis in range.
    g.axis = axis < 0 || axis > 2 ? 1 : axis;
    return g;
}

// The pointer is stored unchecked, and ComputeAabb and Raycast follow it, so it must not be null
// by then.
ShapeGeometry ShapeGeometry::HeightFieldShape(std::shared_ptr<const HeightField> field) {
    ShapeGeometry g;
    g.type = ShapeType::HeightField;
    g.heightField = std::move(field);
    return g;
}

ShapeGeometry ShapeGeometry::MeshShape(std::shared_ptr<const TriangleMesh> mesh) {
    ShapeGeometry g;
    g.type = ShapeType::Mesh;
    g.mesh = std::move(mesh);
    return g;
}

// Finds the upright box round a rotated one without visiting its eight corners. Each world extent
// adds up the local extents weighted by the absolute values of one matrix row. Extents (2, 1, 1)
// turned 90 degrees about z become (1, 2, 1).
static Aabb TransformedBox(const Aabb& local, const Pose& pose) {
    Vector3 c = pose.TransformPoint(local.center());
    Vector3 e = local.extents();
    Matrix3x3 r = Matrix3x3::FromRotation(pose.rotation);
    Vector3 we;
    for (int i = 0; i < 3; ++i)
        we[i] = std::fabs(r.m[i][0]) * e.x + std::fabs(r.m[i][1]) * e.y + std::fabs(r.m[i][2]) * e.z;
    return Aabb::FromCenterExtents(c, we);
}

// Gives the centres of the two caps, not the tips, which lie one radius further out. The end on
// the negative side of the axis comes first.
void ShapeGeometry::CapsuleSegment(const Pose& pose, Vector3& a, Vector3& b) const {
    Vector3 local = Vector3::zero();
    local[axis] = halfSegment;
    a = pose.TransformPoint(-local);
    b = pose.TransformPoint(local);
}

Aabb ShapeGeometry::ComputeAabb(const Pose& pose) const {
    switch (type) {
        case ShapeType::Sphere:
            return Aabb::FromCenterExtents(pose.position, {radius, radius, radius});
        case ShapeType::Box:
            return TransformedBox({-halfExtents, halfExtents}, pose);
        case ShapeType::Capsule: {
            Vector3 a, b;
            CapsuleSegment(pose, a, b);
            // The box round both cap centres, grown by the radius, fits the capsule exactly at any
            // rotation.
            return Aabb{Vector3::Min(a, b), Vector3::Max(a, b)}.Expanded(radius);
        }
        case ShapeType::HeightField:
            return TransformedBox(heightField->LocalBounds(), pose);
        case ShapeType::Mesh:
            // Boxes the rotated local bounds rather than the triangles, so the result can be
            // larger than the mesh needs.
            return TransformedBox(mesh->LocalBounds(), pose);
    }
    return {};
}

float ShapeGeometry::Volume() const {
    const float pi = Mathf::PI;
    switch (type) {
        case ShapeType::Sphere:
            return 4.0f / 3.0f * pi * radius * radius * radius;
        case ShapeType::Box:
            return 8.0f * halfExtents.x * halfExtents.y * halfExtents.z;
        case ShapeType::Capsule:
            return pi * radius * radius * (2.0f * halfSegment) + 4.0f / 3.0f * pi * radius * radius * radius;
        default:
            // Height fields and meshes report no volume.
            return 0.0f;
    }
}

// Taken about the shape's own centre in its own axes; moving it to a body's centre of mass is left
// to the caller. A box of mass 12 with half extents of 1 has sides of 2, so each moment is 12 / 12
// * (4 + 4) = 8.
Matrix3x3 ShapeGeometry::Inertia(float mass) const {
    switch (type) {
        case ShapeType::Sphere:
            return Matrix3x3::Identity() * (0.4f * mass * radius * radius);
        case ShapeType::Box: {
            Vector3 s = halfExtents * 2.0f;
            return Matrix3x3::Diagonal({mass / 12.0f * (s.y * s.y + s.z * s.z),
                                        mass / 12.0f * (s.x * s.x + s.z * s.z),
                                        mass / 12.0f * (s.x * s.x + s.y * s.y)});
        }
        case ShapeType::Capsule: {
            // Cylinder plus two hemispheres, split by volume.
            float r = radius, h = 2.0f * halfSegment;
            float vCyl = Mathf::PI * r * r * h, vSph = 4.0f / 3.0f * Mathf::PI * r * r * r;
            float total = vCyl + vSph;
            // A capsule with zero radius has no volume to split by; the test avoids dividing by
            // zero.
            float mc = total > 0 ? mass * vCyl / total : 0.0f, ms = mass - mc;
            float along = mc * r * r * 0.5f + ms * 0.4f * r * r;
            // The last two terms shift the hemispheres out to the ends of the cylinder, with 3r/8
            // being the distance from a hemisphere's flat face to its centroid. When h is 0 both
            // moments reduce to the sphere's 0.4 * mass * r * r.
            float across = mc * (3.0f * r * r + h * h) / 12.0f +
                           ms * (0.4f * r * r + h * h * 0.25f + 3.0f * h * r / 8.0f);
            Vector3 d{across, across, across};
            d[axis] = along;
            return Matrix3x3::Diagonal(d);
        }
        default:
            return Matrix3x3{};
    }
}

// The normal is in world space and is meaningful only when the result is true. Spheres and
// capsules are tested in world space, the other types in the shape's own space.
bool ShapeGeometry::Raycast(const Pose& pose, Vector3 origin, Vector3 dir, float maxT, float& t,
                            Vector3& normal) const {
    switch (type) {
        case ShapeType::Sphere:
            if (!Geometry::RaySphere(origin, dir, pose.position, radius, maxT, t)) return false;
            normal = (origin + dir * t - pose.position).normalized();
            return true;
        case ShapeType::Capsule: {
            Vector3 a, b;
            CapsuleSegment(pose, a, b);
            return Geometry::RayCapsule(origin, dir, a, b, radius, maxT, t, normal);
        }
        case ShapeType::Box: {
            Vector3 n;
            // A pose has no scale, so the direction keeps its length and t means the same in both
            // spaces. Only the normal has to be turned back.
            if (!Geometry::RayBox(pose.InverseTransformPoint(origin), pose.InverseTransformDirection(dir),
                                  halfExtents, maxT, t, n))
                return false;
            normal = pose.TransformDirection(n);
            return true;
        }
        case ShapeType::HeightField:
        case ShapeType::Mesh: {
            Vector3 n;
            Vector3 lo = pose.InverseTransformPoint(origin), ld = pose.InverseTransformDirection(dir);
            bool hit = type == ShapeType::HeightField ? heightField->Raycast(lo, ld, maxT, t, n)
                                                      : mesh->Raycast(lo, ld, maxT, t, n);
            if (hit) normal = pose.TransformDirection(n);
            return hit;
        }
    }
    return false;
}

}  // namespace engine
