#include "content/FollowCamera.h"

#include <cmath>

#include "content/CameraObstacles.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "play/WaypointArrow.h"
#include "presentation/AccessibilityOptions.h"
#include "presentation/CameraShake.h"

namespace content {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Signed angle in degrees from one flat direction to another, positive turning right.
float FlatAngle(Vector3 from, Vector3 to) {
    const float cross = from.z * to.x - from.x * to.z;
    return engine::Mathf::Atan2(cross, Vector3::Dot(from, to)) * Mathf::Rad2Deg;
}

// The bank of a transform in degrees, positive with the right wing down.
float Bank(const engine::Transform& t) {
    return engine::Mathf::Asin(Mathf::Clamp(-t.right().y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

Vector3 Flat(Vector3 v) {
    return {v.x, 0.0f, v.z};
}

// Degrees below the centre of a view a point lies, in the view's vertical plane: exactly the
// angle the screen's height measures, whatever the point's place across. Pitching the view
// down by some angle raises every point by that angle.
float DropInView(const Quaternion& view, Vector3 eye, Vector3 point) {
    const Vector3 local = Quaternion::Inverse(view) * (point - eye);
    return engine::Mathf::Atan2(-local.y, local.z) * Mathf::Rad2Deg;
}

float Ease(float rate, float dt) {
    return 1.0f - engine::Mathf::Exp(-rate * dt);
}

}  // namespace

void FollowCamera::OnEnable() {
    Vantor::AccessibilityOptions::Changed.Attach(this, &FollowCamera::ReadOptions);
    ReadOptions();
}

void FollowCamera::OnDisable() {
    Vantor::AccessibilityOptions::Changed.Detach(this, &FollowCamera::ReadOptions);
}

void FollowCamera::ReadOptions() {
    _steady = Vantor::AccessibilityOptions::IsOn(Vantor::AccessibilityOptions::Option::ReducedMotion);
}

bool FollowCamera::FindTarget() {
    if (_target && _target->activeInHierarchy()) return false;
    _target = engine::GameObject::Find(targetName);
    _crowns = engine::FindObjectOfType<CameraObstacles>();
    return static_cast<bool>(_target);
}

engine::Transform* FollowCamera::Goal() {
    if (!_arrow || !_arrow->isActiveAndEnabled()) _arrow = engine::FindObjectOfType<Vantor::WaypointArrow>();
    if (!_arrow || !_arrow->target) return nullptr;
    engine::Transform* goal = _arrow->target.get();
    return goal->gameObject().activeInHierarchy() ? goal : nullptr;
}

// How big the goal stands: the sphere that takes the aeroplane in (a drop zone, the shop's
// ring), none for a bare point.
float FollowCamera::GoalRadius(const engine::Transform& goal) {
    const auto* sphere = goal.gameObject().GetComponentInChildren<engine::SphereCollider>();
    if (!sphere) return 0.0f;
    const Vector3 scale = sphere->transform().lossyScale();
    return sphere->radius *
           Mathf::Max(Mathf::Abs(scale.x), Mathf::Max(Mathf::Abs(scale.y), Mathf::Abs(scale.z)));
}

// How much a goal counts for the framing: fully when near and roughly ahead, not at all once it
// is out of range or off to the side (where it is not in the picture to hide in anyway), nor
// once the aeroplane is all but inside it, when the goal fills the picture round the aeroplane.
float FollowCamera::GoalWeight(Vector3 position, Vector3 goal) const {
    const float range = Mathf::Max(goalRange, 1.0f);
    const float length = Vector3::Distance(position, goal);
    const float near = (1.0f - Mathf::InverseLerp(0.6f * range, range, length)) *
                       Mathf::InverseLerp(0.5f * goalArrival, goalArrival, length);
    const Vector3 across = Flat(goal - position);
    if (across.magnitude() < 1.0f) return near;  // beneath: every heading has it ahead
    const float bearing = Mathf::Abs(FlatAngle(_heading, across.normalized()));
    return near * (1.0f - Mathf::InverseLerp(40.0f, 60.0f, bearing));
}

// The elevation above the aeroplane, seen from the camera `reach` away, at which a goal below
// shows clear of the aeroplane in the picture: its centre goalSeparation above the aeroplane's,
// less half the goal's own angular radius (a big goal shows round the aeroplane anyway). Seen from a
// camera r behind the aeroplane at elevation e, a goal L away down a slope s appears apart from
// the aeroplane by atan(L sin(e - s) / (r + L cos(e - s))); that reaches the separation S once
// e - s = S + asin(r sin S / L). Zero for a goal level with the aeroplane or above it.
float FollowCamera::NeededElevation(Vector3 position, Vector3 goal, float radius, float reach) const {
    const float drop = position.y - goal.y;
    if (drop <= 0.0f) return 0.0f;
    const float ahead = Mathf::Max(Vector3::Dot(Flat(goal - position), _heading), 0.1f);
    const float slope = Mathf::Atan2(drop, ahead) * Mathf::Rad2Deg;
    const float length = Mathf::Max(Vector3::Distance(position, goal), 1e-3f);
    const float size = Mathf::Asin(Mathf::Clamp01(radius / (length + reach)));
    const float separation = Mathf::Max(0.0f, goalSeparation * Mathf::Deg2Rad - 0.5f * size);
    const float apart = separation + Mathf::Asin(Mathf::Clamp01(reach * Mathf::Sin(separation) / length));
    return slope + apart * Mathf::Rad2Deg;
}

// Degrees to pitch the view down (negative: up) so that a goal lying `goalDrop` below the
// centre of the view comes within the picture, as far as that leaves the aeroplane, now
// `aeroplaneDrop` below the centre, within its bounds.
float FollowCamera::GoalTilt(float goalDrop, float aeroplaneDrop) const {
    float half = 30.0f;
    if (const auto* camera = GetComponent<engine::Camera>()) half = camera->fieldOfView * 0.5f;
    const float edge = Mathf::Max(half - goalScreenMargin, 1.0f);
    if (goalDrop > edge)
        return Mathf::Max(0.0f, Mathf::Min(goalDrop - edge, aeroplaneDrop - minAeroplaneDrop));
    if (goalDrop < -edge)
        return Mathf::Min(0.0f, Mathf::Max(goalDrop + edge, aeroplaneDrop - maxAeroplaneDrop));
    return 0.0f;
}

bool FollowCamera::OwnedByTarget(const engine::Collider* collider) const {
    return collider && _target && collider->transform().IsChildOf(_target->transform());
}

bool FollowCamera::Blocked(Vector3 point) const {
    for (const engine::Collider* collider :
         engine::Physics::OverlapSphere(point, clearance, obstacleLayers, false))
        if (!OwnedByTarget(collider)) return true;
    return _crowns && _crowns->Touches(point, clearance);
}

// The nearest place to `place` on the line from the aeroplane that nothing solid stands in front
// of, with room round it. The line of sight comes first (the camera stops short of the first
// surface across it); then a surface beside the line that the near plane would cut (the ground
// under a camera skimming along it) moves the camera further in.
Vector3 FollowCamera::Unblocked(Vector3 pivot, Vector3 place) const {
    const Vector3 line = place - pivot;
    float reach = line.magnitude();
    if (reach < 1e-4f) return place;
    const Vector3 along = line / reach;
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(pivot, along, reach + clearance, obstacleLayers, false)) {
        if (OwnedByTarget(hit.collider)) continue;
        reach = Mathf::Max(0.0f, hit.distance - clearance);
        break;
    }
    // Leaves count as much as walls: the camera stops short of a tree crown too.
    if (_crowns)
        reach = Mathf::Min(reach,
                           Mathf::Max(0.0f, _crowns->FirstHit(pivot, along, reach + clearance) - clearance));
    // Never into the aeroplane itself, though: flying close along a wall, a camera that grazes
    // it is better than one inside the cockpit.
    const float step = Mathf::Max(clearance * 0.5f, 0.05f);
    while (reach > minimumReach && Blocked(pivot + along * reach))
        reach = Mathf::Max(minimumReach, reach - step);
    return pivot + along * reach;
}

void FollowCamera::LateUpdate() {
    const bool newTarget = FindTarget();
    if (!_target) return;
    const engine::Transform& followed = _target->transform();
    const Vector3 position = followed.position();
    const float dt = engine::Time::deltaTime();
    const float framing = _steady ? framingSmoothing * steadyFraming : framingSmoothing;

    // The heading over the ground, so rolling and pitching do not swing the camera about; a
    // target pointing straight up or down keeps the last one.
    Vector3 flat = followed.forward();
    flat.y = 0.0f;
    if (flat.magnitude() > 0.2f || newTarget) {
        const Vector3 heading = flat.magnitude() > 1e-4f ? flat.normalized() : Vector3::forward();
        if (!newTarget && dt > 0.0f) {
            const float rate = FlatAngle(_heading, heading) / dt;
            _turnRate = Mathf::Lerp(_turnRate, rate, 1.0f - engine::Mathf::Exp(-3.0f * dt));
        } else if (newTarget) {
            _turnRate = 0.0f;
        }
        _heading = heading;
    }

    if (!newTarget && dt > 0.0f) {
        _velocity = Vector3::Lerp(_velocity, (position - _lastPosition) / dt, Ease(8.0f, dt));
    } else if (newTarget) {
        _velocity = Vector3::zero();
    }
    _lastPosition = position;

    // The smoothing leaves the camera trailing its place by the aeroplane's steady motion over
    // this time, so at speed the plain view stands farther back and lower than its settings say.
    const float ease = Ease(smoothing, dt);
    const float trailTime = ease > 0.0f ? dt * (1.0f - ease) / ease : 0.0f;
    const Vector3 trail = _velocity * trailTime;
    const float trailBack = Vector3::Dot(trail, _heading), trailUp = trail.y;
    const Vector3 plainSeat = position - _heading * distance + Vector3::up() * height - trail;
    const float reach = Mathf::Sqrt(distance * distance + height * height);

    // Lifted over a near goal below, on the same reach behind the aeroplane, so that from where
    // the camera actually settles the goal shows clear above the aeroplane. Closing in steepens
    // the goal's slope ever faster, so the lift looks ahead by the time it takes to follow.
    const engine::Transform* goal = Goal();
    const float baseElevation = Mathf::Atan2(height, distance) * Mathf::Rad2Deg;
    float wantedElevation = baseElevation;
    float goalWeight = 0.0f;
    if (goal) {
        goalWeight = GoalWeight(position, goal->position());
        const float seen = Vector3::Distance(plainSeat, position);
        const Vector3 soon = position + _velocity / Mathf::Max(framing, 0.1f);
        const float radius = GoalRadius(*goal);
        const float needed = Mathf::Min(Mathf::Max(NeededElevation(position, goal->position(), radius, seen),
                                                   NeededElevation(soon, goal->position(), radius, seen)),
                                        maxElevation);
        // The elevation to ask for, so that the settled camera, trailing as it does, stands at
        // the needed one: reach sin(e - n) = up cos n + back sin n for a trail `back` and `up`.
        const float n = needed * Mathf::Deg2Rad;
        const float shift = (trailUp * Mathf::Cos(n) + trailBack * Mathf::Sin(n)) / reach;
        const float asked = needed + Mathf::Asin(Mathf::Clamp(shift, -1.0f, 1.0f)) * Mathf::Rad2Deg;
        // (The limit holds for where the camera settles; what is asked for may go past it.)
        wantedElevation = Mathf::Lerp(baseElevation, Mathf::Clamp(asked, baseElevation, 85.0f), goalWeight);
    }
    const bool snap = newTarget || _elevation < 0.0f;
    _elevation = snap ? wantedElevation : Mathf::Lerp(_elevation, wantedElevation, Ease(framing, dt));
    const float rise = _elevation * Mathf::Deg2Rad;
    const Vector3 wanted =
        position - _heading * (reach * Mathf::Cos(rise)) + Vector3::up() * (reach * Mathf::Sin(rise));

    engine::Transform& self = transform();
    // Smoothing follows from where the view would be without last frame's shake.
    const Vector3 settled = self.position() - _shakeApplied;
    _shakeApplied = Vector3::zero();
    Vector3 place = wanted;
    if (!newTarget && Vector3::Distance(settled, wanted) < snapDistance)
        place = Vector3::Lerp(settled, wanted, ease);
    place = Unblocked(position, place);

    // Aim where the turn is taking the target, not only where its nose points now.
    const float lead =
        Mathf::Clamp(_turnRate * (_steady ? turnLead * steadyTurnLead : turnLead), -45.0f, 45.0f);
    const Vector3 ahead = Quaternion::Euler(0.0f, lead, 0.0f) * _heading;
    const Vector3 aim = position + ahead * lookAhead + Vector3::up() * aimHeight;
    const Vector3 look = aim - place;
    if (look.magnitude() < 1e-4f) {
        self.SetPosition(place);
        return;
    }
    const Quaternion base = Quaternion::LookRotation(look, Vector3::up());

    // A lifted camera looks down with it, so the aeroplane keeps the place in the picture the
    // plain chase view gives it; the plain view keeps its aim.
    const float lifted = Mathf::InverseLerp(0.0f, 5.0f, _elevation - baseElevation);
    const float usualDrop =
        DropInView(Quaternion::LookRotation(aim - plainSeat, Vector3::up()), plainSeat, position);
    float aeroplaneDrop = DropInView(base, place, position);
    const float liftTilt = lifted * (aeroplaneDrop - usualDrop);
    aeroplaneDrop -= liftTilt;
    float goalTilt = 0.0f;
    // Only a goal in front of the camera can be brought into the picture by tilting.
    if (goal && (Quaternion::Inverse(base) * (goal->position() - place)).z > 0.1f)
        goalTilt = goalWeight * GoalTilt(DropInView(base, place, goal->position()) - liftTilt, aeroplaneDrop);
    _goalTilt = snap ? goalTilt : Mathf::Lerp(_goalTilt, goalTilt, Ease(framing, dt));

    const float lean = Mathf::Clamp(Bank(followed) * (_steady ? 0.0f : leanFactor), -maxLean, maxLean);
    _lean = newTarget ? lean : Mathf::Lerp(_lean, lean, ease);
    // A positive bank lowers the right wing; the view leans the same way about its own axis.
    const Quaternion view = base * Quaternion::Euler(liftTilt + _goalTilt, 0.0f, -_lean);
    // The jolt stays out of the scenery as well.
    if (const auto* shake = GetComponent<Vantor::CameraShake>())
        _shakeApplied = Unblocked(position, place + view * shake->Offset()) - place;
    self.SetPositionAndRotation(place + _shakeApplied, view);
}

}  // namespace content
