#pragma once

#include <cstdint>
#include <limits>

#include "platform/physics/ContactManifold.h"
#include "platform/physics/Pose.h"
#include "platform/physics/ShapeGeometry.h"

namespace engine {

// Generation-checked handles into a PhysicsScene: a stale handle simply stops resolving.
struct BodyId {
    uint32_t index = std::numeric_limits<uint32_t>::max();
    uint32_t generation = 0;
    bool valid() const { return index != std::numeric_limits<uint32_t>::max(); }
    bool operator==(const BodyId& o) const { return index == o.index && generation == o.generation; }
    bool operator!=(const BodyId& o) const { return !(*this == o); }
};

struct ShapeId {
    uint32_t index = std::numeric_limits<uint32_t>::max();
    uint32_t generation = 0;
    bool valid() const { return index != std::numeric_limits<uint32_t>::max(); }
    bool operator==(const ShapeId& o) const { return index == o.index && generation == o.generation; }
    bool operator!=(const ShapeId& o) const { return !(*this == o); }
};

struct WheelId {
    uint32_t index = std::numeric_limits<uint32_t>::max();
    uint32_t generation = 0;
    bool valid() const { return index != std::numeric_limits<uint32_t>::max(); }
};

// Static bodies never move by simulation (they may be re-placed); kinematic ones move only where
// they are told to go, pushing dynamic bodies on the way; dynamic ones are simulated.
enum class BodyType { Static, Kinematic, Dynamic };

struct ShapeDesc {
    ShapeGeometry geometry;
    Pose localPose;  // relative to the body's origin
    bool isTrigger = false;
    int layer = 0;  // 0..31
    float friction = 0.6f;
    float bounciness = 0.0f;
    uint64_t userData = 0;
};

enum class ContactPhase { Enter, Stay, Exit };

// A shape pair's contact for one step. Normals point from shape A towards shape B.
struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    ShapeId shapeA, shapeB;
    BodyId bodyA, bodyB;
    int pointCount = 0;
    ManifoldPoint points[ContactManifold::Kept];
    // Total normal impulse of the step applied to B (A received the opposite).
    Vector3 impulse;
    // Linear velocity of A relative to B at the start of the step.
    Vector3 relativeVelocity;
};

// A trigger shape and a shape of a moving (dynamic or kinematic) body starting, continuing or ending to
// overlap.
struct TriggerEvent {
    ContactPhase phase = ContactPhase::Enter;
    ShapeId trigger;
    ShapeId other;
};

struct RayHit {
    ShapeId shape;
    BodyId body;
    float distance = 0.0f;
    Vector3 point;
    Vector3 normal;
};

// Slip curve of a tyre: the force coefficient rises linearly to the extremum and falls to the asymptote.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;
    float Evaluate(float slip) const;
};

struct WheelDesc {
    Vector3 localPosition;  // wheel centre at full compression, in the body's frame
    float radius = 0.5f;
    float mass = 20.0f;
    float suspensionDistance = 0.3f;
    float spring = 35000.0f;
    float damper = 4500.0f;
    float targetPosition = 0.5f;  // rest point as a fraction of the travel from full extension
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    int layer = 0;
};

struct WheelState {
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f;  // degrees about the body's up axis
    // Outputs of the last step.
    bool isGrounded = false;
    float rpm = 0.0f;
    float compression = 0.0f;  // metres of travel used, 0 = fully extended
    float forwardSlip = 0.0f, sidewaysSlip = 0.0f;
    Vector3 hitPoint, hitNormal;
    ShapeId hitShape;
    float suspensionForce = 0.0f;
    Pose worldPose;
};

}  // namespace engine
