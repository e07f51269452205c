#pragma once

#include <memory>

#include "platform/physics/Aabb.h"
#include "platform/physics/HeightField.h"
#include "platform/physics/Matrix3x3.h"
#include "platform/physics/Pose.h"
#include "platform/physics/TriangleMesh.h"

namespace engine {

enum class ShapeType { Sphere, Box, Capsule, HeightField, Mesh };

// What a shape is, in its own frame (centred on the origin for the convex ones).
struct ShapeGeometry {
    ShapeType type = ShapeType::Sphere;
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};  // box
    float radius = 0.5f;                    // sphere, capsule
    float halfSegment = 0.5f;               // capsule: half the distance between the two cap centres
    int axis = 1;                           // capsule: 0 = x, 1 = y, 2 = z
    std::shared_ptr<const HeightField> heightField;
    std::shared_ptr<const TriangleMesh> mesh;

    static ShapeGeometry Sphere(float radius);
    static ShapeGeometry Box(Vector3 halfExtents);
    static ShapeGeometry Capsule(float radius, float halfSegment, int axis = 1);
    static ShapeGeometry HeightFieldShape(std::shared_ptr<const HeightField> field);
    static ShapeGeometry MeshShape(std::shared_ptr<const TriangleMesh> mesh);

    bool IsConvex() const {
        return type == ShapeType::Sphere || type == ShapeType::Box || type == ShapeType::Capsule;
    }
    Aabb ComputeAabb(const Pose& pose) const;
    // Solid volume; zero for surfaces (height fields and meshes), which never carry mass.
    float Volume() const;
    // Inertia about the shape's own centre, in its own frame, for the given mass.
    Matrix3x3 Inertia(float mass) const;
    // Capsule cap centres in world space.
    void CapsuleSegment(const Pose& pose, Vector3& a, Vector3& b) const;
    // Nearest hit of a ray (unit dir) from outside; rays starting inside a solid do not hit it.
    bool Raycast(const Pose& pose, Vector3 origin, Vector3 dir, float maxT, float& t, Vector3& normal) const;
};

}  // namespace engine
