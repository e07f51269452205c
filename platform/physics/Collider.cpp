/*
 * Ties a collider's presence in the physics world to being enabled, and answers bounds and ray
 * queries from its live shape there. Without a live shape, bounds are computed from the transform,
 * while a raycast reports no hit.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
    if (_world) _world->Unregister(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Current().Register(*this);
}

void Collider::OnDisable() {
    if (_world) _world->Unregister(*this);
}

Bounds Collider::bounds() const {
    Aabb box;
    if (_world && _world->scene().IsValid(_shape)) {
        box = _world->scene().GetShapeBounds(_shape);
    } else {
        ShapeGeometry g;
        const Transform& t = transform();
        if (!BuildGeometry(t.lossyScale(), g)) return Bounds(t.position(), Vector3::zero());
        box = g.ComputeAabb({t.TransformPoint(ShapeCenter()), t.rotation()});
    }
    // Bounds expects the full size, hence max - min rather than the extents.
    return Bounds(box.center(), box.max - box.min);
}

bool Collider::Raycast(Vector3 origin, Vector3 direction, float maxDistance, Vector3& point, Vector3& normal,
                       float& distance) const {
    if (!_world || !_world->scene().IsValid(_shape)) return false;
    float len = direction.magnitude();
    // Written this way to reject a NaN length as well as zero.
    if (!(len > 0)) return false;
    // With a unit direction, t is a world distance: (0, 0, 2) and (0, 0, 1) report the same value.
    Vector3 d = direction / len;
    const PhysicsScene& s = _world->scene();
    float t;
    if (!s.GetShapeDesc(_shape).geometry.Raycast(s.GetShapeWorldPose(_shape), origin, d, maxDistance, t,
                                                 normal))
        return false;
    distance = t;
    point = origin + d * t;
    return true;
}

}  // namespace engine
