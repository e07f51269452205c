/*
 * Bends the flight path slightly toward the arrow's target at each fixed step. Start looks up the
 * body and the arrow once; FixedUpdate does nothing when either is absent.
 */
#include "flight/AimHelp.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "play/WaypointArrow.h"

using engine::Quaternion;
using engine::Vector3;

void AimHelp::Start() {
    _body = GetComponent<engine::Rigidbody>();
    _arrow = GetComponentInChildren<Vantor::WaypointArrow>(true);
}

void AimHelp::FixedUpdate() {
    if (!on || !_body || _body->isKinematic() || !_arrow || !_arrow->target) return;
    const engine::Transform& goal = *_arrow->target;
    if (!goal.gameObject().activeInHierarchy()) return;
    const Vector3 velocity = _body->velocity();
    const Vector3 toGoal = goal.position() - _body->position();
    const float distance = toGoal.magnitude();
    // Near zero speed or distance there is no clear direction to measure an angle from.
    if (velocity.magnitude() < 1.0f || distance > range || distance < 1e-3f) return;
    const float off = Vector3::Angle(velocity, toGoal);
    if (off >= coneDegrees) return;
    // Strongest when already aimed well, fading to nothing at the cone's edge, so a pass aimed
    // beside the goal is never dragged across to it.
    const float step = turnRate * (1.0f - off / coneDegrees) * engine::Time::fixedDeltaTime();
    // The step caps the turn: 10 degrees off a 25-degree cone at rate 15 gives 9 degrees per
    // second.
    const Quaternion turn =
        Quaternion::RotateTowards(Quaternion::identity(), Quaternion::FromToRotation(velocity, toGoal), step);
    // A pure rotation keeps the speed, and turning the nose equally keeps its angle to the path.
    _body->SetVelocity(turn * velocity);
    _body->SetRotation(turn * _body->rotation());
}
