/*
 * Runs a simplified flight model as a fixed chain of steps inside Move, where later steps read
 * what earlier ones stored. Attitude angles feed the auto-levelling, forward speed feeds rotation
 * damping, lift and torque, and the alignment of nose and travel scales lift and torque, so the
 * steps cannot be reordered freely. Start caches the rigid body and its drag values; without a
 * body, Move and Update do nothing. Pause and hold meet in one frozen state, which Update
 * reapplies to the body.
 */
#include "flight/AeroplaneController.h"

#include "hub/MainManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The wheels only need a nudge: the propeller's thrust does the real work on the ground.
constexpr float kWheelMotorTorque = 0.18f;

}  // namespace

void AeroplaneController::Start() {
    m_Body = GetComponent<engine::Rigidbody>();
    if (!m_Body) return;
    // Kept as the fixed base for CalculateDrag, which overwrites the body's own values; building
    // on those instead would compound the drag with every Move.
    m_OriginalDrag = m_Body->drag;
    m_OriginalAngularDrag = m_Body->angularDrag;

    engine::Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i) {
        // The search starts at the direct children, so a wheel collider on the aeroplane's own
        // object gets no torque.
        for (engine::WheelCollider* wheel :
             self.GetChild(i)->gameObject().GetComponentsInChildren<engine::WheelCollider>()) {
            wheel->motorTorque = kWheelMotorTorque;
        }
    }
    m_Body->SetKinematic(Frozen());
}

bool AeroplaneController::Frozen() const {
    return m_Held || MainManager::Instance()->bPaused;
}

// Letting go during a pause leaves the body kinematic, since Frozen weighs both flags. Before
// Start has found the body only the flag is kept, and Start applies it.
void AeroplaneController::SetHeld(bool held) {
    m_Held = held;
    if (m_Body) m_Body->SetKinematic(Frozen());
}

void AeroplaneController::Update() {
    if (!m_Body) return;
    m_Body->SetKinematic(Frozen());
}

void AeroplaneController::Move(float rollInput, float pitchInput, float yawInput, float throttleInput,
                               bool airBrakes) {
    if (!m_Body) return;
    _rollInput = rollInput;
    _pitchInput = pitchInput;
    _yawInput = yawInput;
    _throttleInput = throttleInput;
    _airBrakes = airBrakes;

    ClampInputs();
    // A kinematic body ignores forces, but the nose-to-velocity correction writes its rotation
    // directly: frozen means that stops too.
    if (Frozen()) return;
    CalculateRollAndPitchAngles();
    AutoLevel();
    CalculateForwardSpeed();
    ControlThrottle();
    CalculateDrag();
    CaluclateAerodynamicEffect();
    CalculateLinearForces();
    CalculateTorque();
    CalculateAltitude();
    LimitVelocity();
}

void AeroplaneController::ClampInputs() {
    _rollInput = Mathf::Clamp(_rollInput, -1.0f, 1.0f);
    _pitchInput = Mathf::Clamp(_pitchInput, -1.0f, 1.0f);
    _yawInput = Mathf::Clamp(_yawInput, -1.0f, 1.0f);
    _throttleInput = Mathf::Clamp(_throttleInput, -1.0f, 1.0f);
}

void AeroplaneController::CalculateRollAndPitchAngles() {
    const engine::Transform& self = transform();
    Vector3 flatForward = self.forward();
    flatForward.y = 0.0f;
    // Pointing straight up or down there is no horizon to measure against: keep the last angles.
    if (flatForward.sqrMagnitude() > 0.0f) {
        flatForward.Normalize();
        const Vector3 localFlatForward = self.InverseTransformDirection(flatForward);
        // With the nose 30 degrees up, the flat forward is about (0, -0.5, 0.87) in local space,
        // giving -0.52 radians: nose up is negative. A right wing 30 degrees down gives a roll of
        // +0.52.
        _pitchAngle = Mathf::Atan2(localFlatForward.y, localFlatForward.z);
        const Vector3 flatRight = Vector3::Cross(Vector3::up(), flatForward);
        const Vector3 localFlatRight = self.InverseTransformDirection(flatRight);
        _rollAngle = Mathf::Atan2(localFlatRight.y, localFlatRight.x);
    }
}

void AeroplaneController::AutoLevel() {
    m_BankedTurnAmount = Mathf::Sin(_rollAngle);
    // Only an input of exactly zero hands an axis to the levelling. Banked 30 degrees with a level
    // nose, the defaults give roll -0.52 * 0.2 = -0.10 and pitch -(0.5 * 0.5 * 0.5) = -0.125.
    if (_rollInput == 0.0f) _rollInput = -_rollAngle * m_AutoRollLevel;
    if (_pitchInput == 0.0f) {
        _pitchInput = -_pitchAngle * m_AutoPitchLevel -
                      Mathf::Abs(m_BankedTurnAmount * m_BankedTurnAmount * m_AutoTurnPitch);
    }
}

void AeroplaneController::CalculateForwardSpeed() {
    const Vector3 localVelocity = transform().InverseTransformDirection(m_Body->velocity());
    // Flying backwards counts as zero, which also removes lift, steering torque and angular drag.
    _forwardSpeed = Mathf::Max(0.0f, localVelocity.z);
}

void AeroplaneController::ControlThrottle() {
    // Replaces whatever the pilot asked for. At the default rate the throttle then falls by 0.15 a
    // second, so full power takes about 6.7 seconds to reach idle.
    if (m_Immobilized) _throttleInput = -0.5f;
    _throttle =
        Mathf::Clamp01(_throttle + _throttleInput * engine::Time::deltaTime() * m_ThrottleChangeSpeed);
    _enginePower = _throttle * m_MaxEnginePower;
}

void AeroplaneController::CalculateDrag() {
    const float extraDrag = m_Body->velocity().magnitude() * m_DragIncreaseFactor;
    m_Body->SetDrag(_airBrakes ? (m_OriginalDrag + extraDrag) * m_AirBrakesEffect
                               : m_OriginalDrag + extraDrag);
    // Rotation is damped by the air flowing past: none at rest, more the faster it flies.
    m_Body->SetAngularDrag(m_OriginalAngularDrag * _forwardSpeed);
}

void AeroplaneController::CaluclateAerodynamicEffect() {
    const Vector3 velocity = m_Body->velocity();
    if (velocity.magnitude() <= 0.0f) return;
    const engine::Transform& self = transform();
    const Vector3 forward = self.forward();
    const float alignment = Vector3::Dot(forward, velocity.normalized());
    // Squaring makes lift and steering fade quickly as the nose leaves the direction of travel: 60
    // degrees apart leaves 0.5 * 0.5 = 0.25 of them.
    m_AeroFactor = alignment * alignment;

    const float dt = engine::Time::deltaTime();
    const Vector3 newVelocity = Vector3::Lerp(velocity, forward * _forwardSpeed,
                                              m_AeroFactor * _forwardSpeed * m_AerodynamicEffect * dt);
    m_Body->SetVelocity(newVelocity);

    // The square of a tenth of the top speed: for 10 it is 0.01 * 100 = 1, so the nose follows the
    // travel only above speed 1.
    const double threshold = 0.01 * static_cast<double>(m_MaxSpeed) * static_cast<double>(m_MaxSpeed);
    if (static_cast<double>(m_Body->velocity().sqrMagnitude()) > threshold) {
        m_Body->SetRotation(Quaternion::Slerp(m_Body->rotation(),
                                              Quaternion::LookRotation(m_Body->velocity(), self.up()),
                                              m_AerodynamicEffect * dt));
    }
}

void AeroplaneController::CalculateLinearForces() {
    const engine::Transform& self = transform();
    Vector3 force = _enginePower * self.forward();
    const Vector3 liftDirection = Vector3::Cross(m_Body->velocity(), self.right()).normalized();
    // The range runs downward: 1 at standstill, 0 from m_ZeroLiftSpeed on. At speed 10 the
    // defaults give 290 / 300 = 0.97, and an aligned lift of 100 * 0.002 * 0.97 = 0.19.
    const float zeroLiftFactor = Mathf::InverseLerp(m_ZeroLiftSpeed, 0.0f, _forwardSpeed);
    const float liftPower = _forwardSpeed * _forwardSpeed * m_Lift * zeroLiftFactor * m_AeroFactor;
    force += liftPower * liftDirection;
    m_Body->AddForce(force);
}

void AeroplaneController::CalculateTorque() {
    const engine::Transform& self = transform();
    Vector3 torque = Vector3::zero();
    torque += _pitchInput * m_PitchEffect * self.right();
    torque += _yawInput * m_YawEffect * self.up();
    torque += -_rollInput * m_RollEffect * self.forward();
    // Banking alone turns the aeroplane: at 30 degrees the defaults give 0.5 * 0.5 = 0.25, more
    // than the 0.2 of full yaw input.
    torque += m_BankedTurnAmount * m_BankedTurnEffect * self.up();
    m_Body->AddTorque(torque * _forwardSpeed * m_AeroFactor);
}

void AeroplaneController::CalculateAltitude() {
    // Start the ray below the aeroplane so it never meets the aeroplane's own colliders.
    const Vector3 origin = transform().position() - Vector3::up() * 10.0f;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, -Vector3::up(), hit)) {
        _altitude = hit.distance + 10.0f;
    } else {
        // With nothing hit below, the reading becomes the world height instead of a distance to a
        // surface.
        _altitude = transform().position().y;
    }
}

void AeroplaneController::LimitVelocity() {
    const Vector3 velocity = m_Body->velocity();
    if (velocity.sqrMagnitude() > m_MaxSpeed * m_MaxSpeed)
        m_Body->SetVelocity(velocity.normalized() * m_MaxSpeed);
}
