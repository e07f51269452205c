#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"

namespace Vantor {
class WaypointArrow;
}

namespace content {

class CameraObstacles;

// Keeps the camera it sits on behind and above the active object named targetName. It sits high
// enough that the aeroplane fills the lower part of the picture and whatever lies ahead at its
// height shows above it, keeps the horizon level (leaning only a little into a bank, so climb
// and dive stay easy to tell) and aims ahead into a turn. The target is looked up again whenever
// it is gone or inactive (levels switch, the aeroplane is rebuilt), and a jump farther than
// snapDistance (a reset, a new level) is followed at once instead of swept across the map. It
// runs on scaled time, so the view holds still while the game is paused; with no target it
// leaves the camera where it is. A CameraShake on the same object jolts the view on top.
// A player who asked for reduced motion gets a steadier view: level with the horizon whatever
// the bank, aiming less far into turns and lifting more gently over a goal.
//
// The picture keeps the aeroplane and its goal (the waypoint arrow's target) apart: a goal that
// lies below the aeroplane's line from the camera would hide behind it as the aeroplane closes
// in, so a near goal below lifts the camera until the goal shows clear above the aeroplane, and
// the view tilts to keep the aeroplane in its place and a near goal within the picture. The
// camera never goes into the ground or solid scenery: it stays on the clear side of whatever
// stands between it and the aeroplane, with room for its near plane.
class FollowCamera : public engine::Component {
public:
    std::string targetName = "Aeroplane";
    float distance = 10.0f;   // behind the target, along its heading over the ground
    float height = 4.5f;      // above the target
    float lookAhead = 20.0f;  // how far ahead of the target the camera aims
    float aimHeight = 1.5f;   // how far above the target's height the aim point lies
    float smoothing = 4.0f;   // per second: how quickly the camera closes on its place
    float snapDistance = 60.0f;
    float turnLead = 0.6f;     // seconds of the current turn the aim runs ahead
    float leanFactor = 0.25f;  // share of the target's bank the view leans with
    float maxLean = 10.0f;     // degrees
    // With reduced motion: the share of turnLead and of framingSmoothing kept (the view never leans).
    float steadyTurnLead = 0.3f;
    float steadyFraming = 0.6f;

    // Solid things the camera keeps out of, and how far from them it stays (more than the reach
    // of its near plane's corners, so no surface is cut open on the screen).
    int obstacleLayers = engine::Physics::DefaultRaycastLayers;
    float clearance = 0.6f;
    float minimumReach = 2.5f;  // metres from the aeroplane the camera keeps where only room is short

    // A goal nearer than this (metres) is framed with the aeroplane; farther ones are left to
    // the markers at the screen's edge.
    float goalRange = 150.0f;
    // Nearer than this the goal (a drop zone or the shop's ring, some metres across) stands large
    // round the aeroplane and the framing lets go of it, entirely at half the distance.
    float goalArrival = 16.0f;
    // Degrees between the aeroplane's centre and the goal's in the picture, less half the goal's
    // own angular radius.
    float goalSeparation = 14.0f;
    float maxElevation = 70.0f;      // degrees above the target's heading the camera may climb
    float framingSmoothing = 3.0f;   // per second: how quickly the lift and tilt follow the goal
    float goalScreenMargin = 4.0f;   // degrees a framed goal stays inside the picture's edge
    float minAeroplaneDrop = 8.0f;   // degrees below the centre of the view the aeroplane stays, at least
    float maxAeroplaneDrop = 24.0f;  // ... and at most

    engine::GameObject* target() const { return _target.get(); }
    // Degrees per second the target's heading turns, positive to the right, smoothed.
    float turnRate() const { return _turnRate; }
    // Degrees above the target's heading the camera stands now (before any obstacle pulls it in).
    float elevation() const { return _elevation; }
    bool steady() const { return _steady; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void ReadOptions();
    bool FindTarget();
    engine::Transform* Goal();
    static float GoalRadius(const engine::Transform& goal);
    float NeededElevation(engine::Vector3 position, engine::Vector3 goal, float radius, float reach) const;
    float GoalWeight(engine::Vector3 position, engine::Vector3 goal) const;
    engine::Vector3 Unblocked(engine::Vector3 pivot, engine::Vector3 place) const;
    bool Blocked(engine::Vector3 point) const;
    bool OwnedByTarget(const engine::Collider* collider) const;
    float GoalTilt(float goalDrop, float aeroplaneDrop) const;

    engine::Ref<engine::GameObject> _target;
    // The level's tree crowns, looked up with each new target.
    engine::Ref<CameraObstacles> _crowns;
    engine::Ref<Vantor::WaypointArrow> _arrow;
    engine::Vector3 _heading = engine::Vector3::forward();
    float _turnRate = 0.0f;
    float _lean = 0.0f;
    float _elevation = -1.0f;  // below zero until the first frame with a target
    float _goalTilt = 0.0f;    // degrees the view is pitched down to keep the goal in the picture
    engine::Vector3 _lastPosition;
    engine::Vector3 _velocity;      // of the target, smoothed
    engine::Vector3 _shakeApplied;  // world offset of the shake in the pose last set
    bool _steady = false;           // reduced motion
};

}  // namespace content
