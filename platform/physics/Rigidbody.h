#pragma once

#include "platform/core/Component.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {

class PhysicsScene;
class PhysicsWorld;

// A simulated body. The settings fields are read by the physics world before every step; velocity,
// position and rotation writes take effect at once, forces at the next integration.
class Rigidbody : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;          // each step v <- v * max(0, 1 - drag * dt)
    float angularDrag = 0.05f;  // the same for the angular velocity
    bool useGravity = true;
    float maxAngularVelocity = 7.0f;  // radians per second

    ~Rigidbody() override;

    bool isKinematic() const { return _kinematic; }
    // While kinematic the body moves only by position writes (and MovePosition), ignoring forces,
    // gravity and contacts, and pushes dynamic bodies out of its way.
    void SetKinematic(bool value);
    void SetIsKinematic(bool value) { SetKinematic(value); }
    void SetMass(float value) { mass = value; }
    void SetDrag(float value) { drag = value; }
    void SetAngularDrag(float value) { angularDrag = value; }
    void SetUseGravity(bool value) { useGravity = value; }

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    // Radians per second, world space.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 w);

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    // Kinematic bodies travel there during the next step (pushing what is in the way); others teleport.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);

    // In the body's local frame; computed from the colliders until set.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(Vector3 local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Principal moments (diagonal) and the rotation of their axes; computed until set.
    Vector3 inertiaTensor() const;
    void SetInertiaTensor(Vector3 moments);
    Quaternion inertiaTensorRotation() const;
    void SetInertiaTensorRotation(Quaternion rotation);
    void ResetInertiaTensor();

    Vector3 GetPointVelocity(Vector3 worldPoint) const;
    Vector3 GetRelativePointVelocity(Vector3 localPoint) const;

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    BodyId bodyId() const { return _body; }

private:
    friend class PhysicsWorld;
    PhysicsScene* Scene() const;
    Vector3 WorldInertiaTimes(Vector3 angular) const;

    PhysicsWorld* _world = nullptr;
    BodyId _body;
    bool _kinematic = false;
    // Kept while the body is not in a world, handed over when it joins one.
    Vector3 _velocity, _angularVelocity;
    bool _comSet = false, _inertiaSet = false;
    Vector3 _com, _inertia{1, 1, 1};
    Quaternion _inertiaRotation;
    Pose _written;  // the pose last written to the transform, to notice outside moves
};

}  // namespace engine
