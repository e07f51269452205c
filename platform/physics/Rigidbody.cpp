/*
 * Gives one body a single interface whether or not it is being simulated. Enabling registers it
 * with the current PhysicsWorld, which creates the scene body; disabling or destroying removes it.
 * While Scene() returns a scene, calls go straight to it. Otherwise velocities and mass properties
 * are kept in fields that the world hands over at registration, positions go to the transform
 * alone, and forces are dropped.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Transform.h"
#include "platform/physics/Matrix3x3.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

// A disabled body has already cleared _world, and a world that is destroyed first clears it too,
// so the body is not unregistered twice.
Rigidbody::~Rigidbody() {
    if (_world) _world->Unregister(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Current().Register(*this);
}

void Rigidbody::OnDisable() {
    if (_world) _world->Unregister(*this);
}

// Null means the body is not simulated now, either for lack of a world or because its id is not
// valid. The methods below branch on this.
PhysicsScene* Rigidbody::Scene() const {
    return _world && _world->scene().IsValid(_body) ? &_world->scene() : nullptr;
}

// The flag is kept even outside a world, where Register reads it. Inside one the type changes at
// once instead of at the next sync.
void Rigidbody::SetKinematic(bool value) {
    _kinematic = value;
    if (PhysicsScene* s = Scene()) s->SetBodyType(_body, value ? BodyType::Kinematic : BodyType::Dynamic);
}

// _velocity is current only outside a scene; Unregister refreshes it from the scene when the body
// leaves.
Vector3 Rigidbody::velocity() const {
    PhysicsScene* s = Scene();
    return s ? s->GetVelocity(_body) : _velocity;
}
void Rigidbody::SetVelocity(Vector3 v) {
    if (PhysicsScene* s = Scene())
        s->SetVelocity(_body, v);
    else
        _velocity = v;
}
Vector3 Rigidbody::angularVelocity() const {
    PhysicsScene* s = Scene();
    return s ? s->GetAngularVelocity(_body) : _angularVelocity;
}
void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (PhysicsScene* s = Scene())
        s->SetAngularVelocity(_body, w);
    else
        _angularVelocity = w;
}

// Answers from the scene, so a transform moved directly shows up here only after the next sync.
Vector3 Rigidbody::position() const {
    PhysicsScene* s = Scene();
    return s ? s->GetPose(_body).position : transform().position();
}
Quaternion Rigidbody::rotation() const {
    PhysicsScene* s = Scene();
    return s ? s->GetPose(_body).rotation : transform().rotation();
}
// Writes both the transform and the scene, then records the transform's pose in _written.
// Otherwise SyncBody would notice a move and, for a kinematic body, turn this teleport into
// travel.
void Rigidbody::SetPosition(Vector3 p) {
    transform().SetPosition(p);
    if (PhysicsScene* s = Scene()) {
        Pose pose = s->GetPose(_body);
        pose.position = p;
        s->SetPose(_body, pose);
        _written = {transform().position(), transform().rotation()};
    }
}
void Rigidbody::SetRotation(Quaternion q) {
    transform().SetRotation(q);
    if (PhysicsScene* s = Scene()) {
        Pose pose = s->GetPose(_body);
        // The scene gets a unit quaternion even when the caller's is not one.
        pose.rotation = q.normalized();
        s->SetPose(_body, pose);
        _written = {transform().position(), transform().rotation()};
    }
}
// For a simulated kinematic body only the target is set; the transform follows in WriteBack after
// the step.
void Rigidbody::MovePosition(Vector3 p) {
    PhysicsScene* s = Scene();
    if (!s || !_kinematic) {
        SetPosition(p);
        return;
    }
    Pose pose = s->GetPose(_body);
    pose.position = p;
    s->MoveKinematic(_body, pose);
}
void Rigidbody::MoveRotation(Quaternion q) {
    PhysicsScene* s = Scene();
    if (!s || !_kinematic) {
        SetRotation(q);
        return;
    }
    Pose pose = s->GetPose(_body);
    pose.rotation = q.normalized();
    s->MoveKinematic(_body, pose);
}

// Multiplies by the world inertia tensor without building a matrix: turn into the principal axes,
// scale by the moments, turn back. With aligned axes and moments (1, 2, 3), (0, 4, 0) becomes (0,
// 8, 0). Outside a scene the input comes back unchanged.
Vector3 Rigidbody::WorldInertiaTimes(Vector3 angular) const {
    PhysicsScene* s = Scene();
    if (!s) return angular;
    Quaternion axes = (rotation() * s->GetInertiaTensorRotation(_body)).normalized();
    Vector3 local = Quaternion::Inverse(axes) * angular;
    return axes * Vector3::Scale(s->GetInertiaTensor(_body), local);
}

// Brings the four modes down to the scene's force and impulse by multiplying with the mass where
// the mode is meant to ignore it. For a mass of 2, a VelocityChange of 3 becomes an impulse of 6,
// which changes the velocity by 3. The mass is the scene's, so a new value in the mass field
// counts only after a sync.
void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    PhysicsScene* s = Scene();
    if (!s || _kinematic) return;
    switch (mode) {
        case ForceMode::Force:
            s->AddForce(_body, f);
            break;
        case ForceMode::Acceleration:
            s->AddForce(_body, f * s->GetMass(_body));
            break;
        case ForceMode::Impulse:
            s->ApplyImpulse(_body, f);
            break;
        case ForceMode::VelocityChange:
            s->ApplyImpulse(_body, f * s->GetMass(_body));
            break;
    }
}
// The force is given in the body's own axes and turned into world space first.
void Rigidbody::AddRelativeForce(Vector3 f, ForceMode mode) {
    AddForce(rotation() * f, mode);
}

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
    PhysicsScene* s = Scene();
    if (!s || _kinematic) return;
    switch (mode) {
        case ForceMode::Force:
            s->AddTorque(_body, t);
            break;
        case ForceMode::Acceleration:
            s->AddTorque(_body, WorldInertiaTimes(t));
            break;
        case ForceMode::Impulse:
            s->ApplyAngularImpulse(_body, t);
            break;
        case ForceMode::VelocityChange:
            // Added straight to the velocity, so no inertia is needed.
            s->SetAngularVelocity(_body, s->GetAngularVelocity(_body) + t);
            break;
    }
}
void Rigidbody::AddRelativeTorque(Vector3 t, ForceMode mode) {
    AddTorque(rotation() * t, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 f, Vector3 p, ForceMode mode) {
    PhysicsScene* s = Scene();
    if (!s || _kinematic) return;
    // The lever arm starts at the centre of mass, not the body's origin. An arm of (1, 0, 0) with
    // force (0, 2, 0) gives a torque of (0, 0, 2); a force whose line passes through the centre
    // gives none.
    Vector3 arm = p - s->GetWorldCenterOfMass(_body);
    AddForce(f, mode);
    AddTorque(Vector3::Cross(arm, f),
              mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange
                  ? (mode == ForceMode::Acceleration ? ForceMode::Force : ForceMode::Impulse)
                  : mode);
}

Vector3 Rigidbody::centerOfMass() const {
    PhysicsScene* s = Scene();
    return s ? s->GetCenterOfMass(_body) : _com;
}
void Rigidbody::SetCenterOfMass(Vector3 local) {
    // Tells Register to apply the value again whenever a new scene body is created, as after
    // disabling and enabling.
    _comSet = true;
    _com = local;
    if (PhysicsScene* s = Scene()) s->SetCenterOfMass(_body, local);
}
void Rigidbody::ResetCenterOfMass() {
    _comSet = false;
    if (PhysicsScene* s = Scene()) s->ResetCenterOfMass(_body);
}
Vector3 Rigidbody::worldCenterOfMass() const {
    PhysicsScene* s = Scene();
    return s ? s->GetWorldCenterOfMass(_body) : transform().TransformPoint(_com);
}
Vector3 Rigidbody::inertiaTensor() const {
    PhysicsScene* s = Scene();
    return s ? s->GetInertiaTensor(_body) : _inertia;
}
void Rigidbody::SetInertiaTensor(Vector3 moments) {
    _inertiaSet = true;
    _inertia = moments;
    if (PhysicsScene* s = Scene()) {
        // The scene takes moments and rotation as a pair, so the half not given is read from it
        // first. Storing both lets Register restore the same pair later.
        _inertiaRotation = s->GetInertiaTensorRotation(_body);
        s->SetInertiaTensor(_body, moments, _inertiaRotation);
    }
}
Quaternion Rigidbody::inertiaTensorRotation() const {
    PhysicsScene* s = Scene();
    return s ? s->GetInertiaTensorRotation(_body) : _inertiaRotation;
}
void Rigidbody::SetInertiaTensorRotation(Quaternion rotation) {
    _inertiaSet = true;
    _inertiaRotation = rotation;
    if (PhysicsScene* s = Scene()) {
        _inertia = s->GetInertiaTensor(_body);
        s->SetInertiaTensor(_body, _inertia, rotation);
    }
}
void Rigidbody::ResetInertiaTensor() {
    _inertiaSet = false;
    if (PhysicsScene* s = Scene()) s->ResetInertiaTensor(_body);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 p) const {
    PhysicsScene* s = Scene();
    // Outside a scene the rotation is ignored and every point gets the linear velocity.
    return s ? s->GetPointVelocity(_body, p) : _velocity;
}
Vector3 Rigidbody::GetRelativePointVelocity(Vector3 local) const {
    return GetPointVelocity(transform().TransformPoint(local));
}

bool Rigidbody::IsSleeping() const {
    PhysicsScene* s = Scene();
    // A body that is not simulated never counts as sleeping.
    return s && s->IsSleeping(_body);
}
void Rigidbody::Sleep() {
    if (PhysicsScene* s = Scene()) s->Sleep(_body);
}
void Rigidbody::WakeUp() {
    if (PhysicsScene* s = Scene()) s->WakeUp(_body);
}

}  // namespace engine
