#include "scenery/FlockNeighbourhood.h"

#include <algorithm>

#include "platform/math/Quaternion.h"
#include "platform/physics/Narrowphase.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Pose.h"
#include "platform/physics/ShapeGeometry.h"

namespace Vantor {

using engine::Vector3;

namespace {
// Room between the birds' spheres and the gathered one, far above rounding and the distance
// solver's tolerance, so a shape a bird's sphere meets is always among the candidates.
constexpr float kSlack = 1.0f;
}  // namespace

void FlockNeighbourhood::Gather(engine::PhysicsWorld& world, const std::vector<Vector3>& points, float reach,
                                uint32_t layers) {
    _world = &world;
    _candidates.clear();
    _radius = -1.0f;
    if (points.empty() || !(reach >= 0.0f)) return;
    Vector3 low = points.front(), high = points.front();
    for (const Vector3& p : points) {
        low = Vector3::Min(low, p);
        high = Vector3::Max(high, p);
    }
    _centre = (low + high) * 0.5f;
    float spread = 0.0f;
    for (const Vector3& p : points) spread = std::max(spread, (p - _centre).magnitude());
    // A point far off (or not a number) would make one query as costly as the birds' own.
    if (!(spread < 1.0e6f)) return;
    _radius = spread + reach + 2.0f * kSlack;

    const engine::PhysicsScene& scene = world.scene();
    scene.OverlapSphere(_centre, _radius, layers, true, _shapes);
    for (engine::ShapeId id : _shapes) {
        const engine::ShapeGeometry& geometry = scene.GetShapeDesc(id).geometry;
        Candidate c;
        c.shape = id;
        c.bounds = scene.GetShapeBounds(id);
        c.sphere = geometry.type == engine::ShapeType::Sphere;
        c.centre = scene.GetShapeWorldPose(id).position;
        c.radius = geometry.radius;
        c.collider = world.ColliderOf(id);
        _candidates.push_back(c);
    }
}

bool FlockNeighbourhood::Covers(Vector3 p, float reach) const {
    if (!(reach >= 0.0f)) return true;  // such a sphere meets nothing wherever it is
    return _radius >= 0.0f && (p - _centre).magnitude() + reach + kSlack <= _radius;
}

bool FlockNeighbourhood::Meets(const Candidate& c, Vector3 p, float reach, const engine::Aabb& box) const {
    // The sphere query's own tests, in its order of work: the bounds, then the distance.
    if (!c.bounds.Overlaps(box)) return false;
    if (c.sphere) {
        // Clearly inside or clearly outside by the squared distance (a margin far wider than the
        // rounding of either form), else the query's own sum: the same answer without a root.
        const Vector3 d = p - c.centre;
        const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
        const float r = reach + c.radius, r2 = r * r;
        if (r2 > 1e-30f) {  // far from where squares lose their precision
            if (d2 > r2 * (1.0f + 1e-4f)) return false;
            if (d2 < r2 * (1.0f - 1e-4f)) return true;
        }
        return !(d.magnitude() - reach - c.radius > 0.0f);
    }
    const engine::PhysicsScene& scene = _world->scene();
    const float distance = engine::Narrowphase::Distance(
        engine::ShapeGeometry::Sphere(reach), engine::Pose{p, engine::Quaternion::identity()},
        scene.GetShapeDesc(c.shape).geometry, scene.GetShapeWorldPose(c.shape), 0.0f);
    return !(distance > 0.0f);
}

engine::Collider* FlockNeighbourhood::Picked(uint32_t candidate) const {
    const Candidate& c = _candidates[candidate];
    // A collider gone since the gathering is no longer found, as the query would not find it.
    return c.collider && _world->scene().IsValid(c.shape) ? c.collider : nullptr;
}

void FlockNeighbourhood::Find(Vector3 p, float reach, std::vector<engine::Collider*>& out) const {
    out.clear();
    if (!(reach >= 0.0f) || !_world) return;
    const engine::Aabb box = engine::Aabb::FromCenterExtents(p, {reach, reach, reach});
    for (uint32_t i = 0; i < _candidates.size(); ++i)
        if (Meets(_candidates[i], p, reach, box))
            if (engine::Collider* c = Picked(i)) out.push_back(c);
}

}  // namespace Vantor
