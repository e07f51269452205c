/*
 * Answers wheel queries from the state held by the physics scene, through one lookup that gives
 * null when there is no world or the wheel id is not valid, in which case each query has its own
 * fallback.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
const WheelState* StateOf(PhysicsWorld* world, WheelId id) {
    if (!world || !world->scene().IsValid(id)) return nullptr;
    return &world->scene().GetWheelState(id);
}
}  // namespace

bool WheelCollider::isGrounded() const {
    const WheelState* s = StateOf(_world, _wheel);
    return s && s->isGrounded;
}

float WheelCollider::rpm() const {
    const WheelState* s = StateOf(_world, _wheel);
    return s ? s->rpm : 0.0f;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    const WheelState* s = StateOf(_world, _wheel);
    // An airborne wheel leaves hit untouched.
    if (!s || !s->isGrounded) return false;
    hit.point = s->hitPoint;
    hit.normal = s->hitNormal;
    hit.collider = _world->ColliderOf(s->hitShape);
    hit.force = s->suspensionForce;
    hit.forwardSlip = s->forwardSlip;
    hit.sidewaysSlip = s->sidewaysSlip;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    if (const WheelState* s = StateOf(_world, _wheel)) {
        position = s->worldPose.position;
        rotation = s->worldPose.rotation;
        return;
    }
    // Without scene state the wheel is placed at full travel: a suspensionDistance of 0.3 puts it
    // 0.3 from the centre against the up axis, with no steering or rolling in the rotation.
    const Transform& t = transform();
    position = t.TransformPoint(center) - t.up() * suspensionDistance;
    rotation = t.rotation();
}

}  // namespace engine
