// Queries and wheels of PhysicsScene.
#include <algorithm>
#include <cmath>

#include "platform/physics/Narrowphase.h"
#include "platform/physics/PhysicsScene.h"

namespace engine {

bool PhysicsScene::Raycast(Vector3 origin, Vector3 dir, float maxDistance, uint32_t layerMask,
                           bool hitTriggers, RayHit& hit, BodyId ignoreBody) const {
    float len = dir.magnitude();
    if (!(len > 0.0f) || !(maxDistance >= 0.0f)) return false;
    Vector3 d = dir / len;
    float best = maxDistance;
    bool found = false;
    auto visit = [&](uint32_t si) -> float {
        const Shape& s = _shapes[si];
        if (!((layerMask >> s.desc.layer) & 1u)) return best;
        if (s.desc.isTrigger && !hitTriggers) return best;
        if (ignoreBody.valid() && s.body == ignoreBody.index) return best;
        float t;
        Vector3 n;
        // Of hits at the same distance the lowest shape index wins, whatever order the trees go in.
        if (s.desc.geometry.Raycast(s.worldPose, origin, d, best, t, n) &&
            (!found || t < best || (t == best && si < hit.shape.index))) {
            best = t;
            found = true;
            hit.shape = MakeShapeId(si);
            hit.body = MakeBodyId(s.body);
            hit.distance = t;
            hit.point = origin + d * t;
            hit.normal = n;
        }
        return best;
    };
    _staticTree.RayQuery(origin, d, best, visit, layerMask);
    _movedTree.RayQuery(origin, d, best, visit, layerMask);
    _movingTree.RayQuery(origin, d, best, visit, layerMask);
    return found;
}

std::vector<RayHit> PhysicsScene::RaycastAll(Vector3 origin, Vector3 dir, float maxDistance,
                                             uint32_t layerMask, bool hitTriggers) const {
    std::vector<RayHit> hits;
    float len = dir.magnitude();
    if (!(len > 0.0f) || !(maxDistance >= 0.0f)) return hits;
    Vector3 d = dir / len;
    auto visit = [&](uint32_t si) -> float {
        const Shape& s = _shapes[si];
        if (!((layerMask >> s.desc.layer) & 1u) || (s.desc.isTrigger && !hitTriggers)) return maxDistance;
        float t;
        Vector3 n;
        if (s.desc.geometry.Raycast(s.worldPose, origin, d, maxDistance, t, n))
            hits.push_back({MakeShapeId(si), MakeBodyId(s.body), t, origin + d * t, n});
        return maxDistance;
    };
    _staticTree.RayQuery(origin, d, maxDistance, visit, layerMask);
    _movedTree.RayQuery(origin, d, maxDistance, visit, layerMask);
    _movingTree.RayQuery(origin, d, maxDistance, visit, layerMask);
    // Nearest first, and by shape index at the same distance: the same order in every build.
    std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
        return a.distance < b.distance || (a.distance == b.distance && a.shape.index < b.shape.index);
    });
    return hits;
}

void PhysicsScene::OverlapSphere(Vector3 center, float radius, uint32_t layerMask, bool hitTriggers,
                                 std::vector<ShapeId>& out) const {
    out.clear();
    if (!(radius >= 0.0f)) return;
    ShapeGeometry sphere = ShapeGeometry::Sphere(radius);
    Pose pose{center, Quaternion::identity()};
    Aabb box = Aabb::FromCenterExtents(center, {radius, radius, radius});
    auto visit = [&](uint32_t si) {
        const Shape& s = _shapes[si];
        if (!((layerMask >> s.desc.layer) & 1u) || (s.desc.isTrigger && !hitTriggers)) return true;
        if (!s.bounds.Overlaps(box)) return true;
        if (Narrowphase::Distance(sphere, pose, s.desc.geometry, s.worldPose, 0.0f) <= 0.0f)
            out.push_back(MakeShapeId(si));
        return true;
    };
    _staticTree.Query(box, layerMask, visit);
    _movedTree.Query(box, layerMask, visit);
    _movingTree.Query(box, layerMask, visit);
    // By shape index, not by the trees' order: the trees' shape depends on how things moved, and
    // the birds add up their neighbours in this order.
    std::sort(out.begin(), out.end(), [](ShapeId a, ShapeId b) { return a.index < b.index; });
}

// A grounded wheel of a dynamic body: the suspension's push along the body's up, and the tyre's
// grip along and across the ground, both at the point the wheel stands on.
void PhysicsScene::PushOnGround(Wheel& w, const RayHit& hit, Vector3 up, Vector3 forward, float inertia,
                                float dt) {
    Body& b = _bodies[w.body];
    const WheelDesc& d = w.desc;
    WheelState& st = w.state;
    const float extension = std::clamp(hit.distance - d.radius, 0.0f, d.suspensionDistance);
    float compression = d.suspensionDistance - extension;
    float compressionSpeed = (compression - w.lastCompression) / dt;
    w.lastCompression = compression;
    int wheelCount = std::max<int>(1, static_cast<int>(b.wheels.size()));
    float sprungMass = b.mass / wheelCount;
    float weight = b.useGravity ? sprungMass * _settings.gravity.magnitude() : 0.0f;
    float targetCompression = std::clamp(d.targetPosition, 0.0f, 1.0f) * d.suspensionDistance;
    float force = weight + d.spring * (compression - targetCompression) + d.damper * compressionSpeed;
    force = std::max(0.0f, force);
    st.suspensionForce = force;
    st.compression = compression;
    st.hitPoint = hit.point;
    st.hitNormal = hit.normal;
    st.hitShape = hit.shape;
    AddForceAtPosition(MakeBodyId(w.body), up * force, hit.point);

    // Tyre: each direction gets the impulse that would cancel its slip within the step, limited by
    // the slip curve times the load.
    Vector3 n = hit.normal;
    Vector3 fwd = Vector3::ProjectOnPlane(forward, n).normalized();
    Vector3 side = Vector3::Cross(n, fwd);
    Vector3 vp = GetPointVelocity(MakeBodyId(w.body), hit.point);
    float vLong = Vector3::Dot(vp, fwd), vLat = Vector3::Dot(vp, side);
    float slip = w.angularVelocity * d.radius - vLong;
    st.forwardSlip = slip;
    st.sidewaysSlip = vLat;
    // The body's own response at the contact point (turning included), shared among its wheels, so
    // that wheels pushing at once do not overshoot.
    Vector3 r = hit.point - b.pose.TransformPoint(b.comLocal);
    auto bodyMass = [&](Vector3 dir) {
        Vector3 rx = Vector3::Cross(r, dir);
        float k = b.invMass + Vector3::Dot(rx, b.invInertiaWorld * rx);
        return k > 0 ? 1.0f / (k * wheelCount) : 0.0f;
    };
    float longMass = bodyMass(fwd), latMass = bodyMass(side);
    float effective = longMass > 0 ? 1.0f / (1.0f / longMass + d.radius * d.radius / inertia) : 0.0f;
    float limit = d.forwardFriction.Evaluate(slip) * force * dt;
    float j = std::clamp(slip * effective, -limit, limit);
    w.angularVelocity -= j * d.radius / inertia;
    float latLimit = d.sidewaysFriction.Evaluate(vLat) * force * dt;
    float jLat = std::clamp(-vLat * latMass, -latLimit, latLimit);
    AddForceAtPosition(MakeBodyId(w.body), (fwd * j + side * jLat) / dt, hit.point);
}

void PhysicsScene::UpdateWheels(float dt) {
    for (Wheel& w : _wheels) {
        if (!w.alive) continue;
        Body& b = _bodies[w.body];
        const WheelDesc& d = w.desc;
        WheelState& st = w.state;
        Vector3 up = b.pose.rotation * Vector3::up();
        Vector3 down = -up;
        Quaternion steer = Quaternion::AngleAxis(st.steerAngle, up);
        Vector3 forward = steer * (b.pose.rotation * Vector3::forward());
        Vector3 origin = b.pose.TransformPoint(d.localPosition);
        float inertia = std::max(1e-4f, 0.5f * d.mass * d.radius * d.radius);
        // Spin from the engine and the brake, before the tyre meets the road.
        w.angularVelocity += st.motorTorque / inertia * dt;
        float brake = st.brakeTorque / inertia * dt;
        if (std::fabs(w.angularVelocity) <= brake)
            w.angularVelocity = 0.0f;
        else
            w.angularVelocity -= (w.angularVelocity > 0 ? brake : -brake);

        RayHit hit;
        bool grounded = false;
        uint32_t mask = _layerMask[d.layer & 31];
        if (d.suspensionDistance + d.radius > 0)
            grounded =
                Raycast(origin, down, d.suspensionDistance + d.radius, mask, false, hit, MakeBodyId(w.body));
        st.isGrounded = grounded;
        st.forwardSlip = st.sidewaysSlip = 0.0f;
        st.suspensionForce = 0.0f;
        float extension = d.suspensionDistance;
        if (grounded && b.type == BodyType::Dynamic) {
            extension = std::clamp(hit.distance - d.radius, 0.0f, d.suspensionDistance);
            PushOnGround(w, hit, up, forward, inertia, dt);
        } else {
            w.lastCompression = 0.0f;
            st.compression = 0.0f;
            st.hitShape = {};
            // A free wheel slowly loses its spin to bearing friction.
            w.angularVelocity *= std::max(0.0f, 1.0f - 0.05f * dt);
        }
        st.rpm = w.angularVelocity * 60.0f / (2.0f * Mathf::PI);
        Vector3 centre = origin + down * extension;
        st.worldPose = {centre, steer * b.pose.rotation};
    }
}

}  // namespace engine
