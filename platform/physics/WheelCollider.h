#pragma once

#include "platform/physics/Collider.h"

namespace engine {

struct WheelHit {
    Vector3 point;
    Vector3 normal;
    Collider* collider = nullptr;
    float force = 0.0f;
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
};

// A wheel on a rigidbody: a suspension ray along the body's down axis from the wheel's centre, a
// spring and damper that settle at targetPosition of the travel, motor and brake torque, and tyre
// friction along and across the rolling direction. It has no solid shape of its own.
class WheelCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float mass = 20.0f;
    float suspensionDistance = 0.3f;
    float spring = 35000.0f;
    float damper = 4500.0f;
    float targetPosition = 0.5f;
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f;
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};

    bool isGrounded() const;
    float rpm() const;
    bool GetGroundHit(WheelHit& hit) const;
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;

    bool BuildGeometry(Vector3 /*scale*/, ShapeGeometry& /*out*/) const override { return false; }
};

}  // namespace engine
