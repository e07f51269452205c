#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Rigidbody;
}

// Flies the aeroplane: turns roll, pitch, yaw, throttle and air brakes into thrust, lift, drag
// and torque on its rigid body, and nudges the direction of travel and the nose toward each
// other. Reads no input; the pilot input mapping calls Move once per fixed step.
class AeroplaneController : public engine::Component {
public:
    float m_MaxEnginePower = 40.0f;
    float m_Lift = 0.002f;
    float m_ZeroLiftSpeed = 300.0f;
    float m_RollEffect = 1.0f;
    float m_PitchEffect = 1.0f;
    float m_YawEffect = 0.2f;
    float m_BankedTurnEffect = 0.5f;
    float m_AerodynamicEffect = 0.02f;
    float m_AutoTurnPitch = 0.5f;
    float m_AutoRollLevel = 0.2f;
    float m_AutoPitchLevel = 0.2f;
    float m_AirBrakesEffect = 3.0f;
    float m_ThrottleChangeSpeed = 0.3f;
    float m_DragIncreaseFactor = 0.001f;
    float m_MaxSpeed = 10.0f;

    float Altitude() const { return _altitude; }
    float Throttle() const { return _throttle; }
    bool AirBrakes() const { return _airBrakes; }
    float ForwardSpeed() const { return _forwardSpeed; }
    float EnginePower() const { return _enginePower; }
    float MaxEnginePower() const { return m_MaxEnginePower; }
    float RollAngle() const { return _rollAngle; }
    float PitchAngle() const { return _pitchAngle; }
    float RollInput() const { return _rollInput; }
    float PitchInput() const { return _pitchInput; }
    float YawInput() const { return _yawInput; }
    float ThrottleInput() const { return _throttleInput; }
    float MaxSpeed() const { return m_MaxSpeed; }
    float AerodynamicEffect() const { return m_AerodynamicEffect; }
    void SetAerodynamicEffect(float value) { m_AerodynamicEffect = value; }

    void Move(float rollInput, float pitchInput, float yawInput, float throttleInput, bool airBrakes);
    // The engine winds down to idle from the next Move on, until Reset.
    void Immobilize() { m_Immobilized = true; }
    void Reset() { m_Immobilized = false; }
    // Held on its start (the level's start menu): frozen in place like behind the end popup.
    void SetHeld(bool held);
    bool held() const { return m_Held; }
    // Frozen while the hub's pause flag or the hold is set: the body is kinematic and Move
    // neither pushes nor turns it.
    bool Frozen() const;

protected:
    void Start() override;
    void Update() override;

private:
    void ClampInputs();
    void CalculateRollAndPitchAngles();
    void AutoLevel();
    void CalculateForwardSpeed();
    void ControlThrottle();
    void CalculateDrag();
    void CaluclateAerodynamicEffect();
    void CalculateLinearForces();
    void CalculateTorque();
    void CalculateAltitude();
    void LimitVelocity();

    float _altitude = 0.0f;
    float _throttle = 0.0f;
    bool _airBrakes = false;
    float _forwardSpeed = 0.0f;
    float _enginePower = 0.0f;
    float _rollAngle = 0.0f;
    float _pitchAngle = 0.0f;
    float _rollInput = 0.0f;
    float _pitchInput = 0.0f;
    float _yawInput = 0.0f;
    float _throttleInput = 0.0f;

    float m_OriginalDrag = 0.0f;
    float m_OriginalAngularDrag = 0.0f;
    float m_AeroFactor = 0.0f;
    bool m_Immobilized = false;
    bool m_Held = false;
    float m_BankedTurnAmount = 0.0f;
    engine::Ref<engine::Rigidbody> m_Body;
};
