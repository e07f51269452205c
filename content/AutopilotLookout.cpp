#include "content/AutopilotLookout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

namespace content {

using engine::Vector3;

namespace {

// Landmarks are the level's only mesh colliders; the ground is a height field, and the
// aeroplane, birds and platform are boxes and spheres.
bool IsLandmark(const engine::RaycastHit& hit) {
    return dynamic_cast<const engine::MeshCollider*>(hit.collider) != nullptr;
}

bool RayMeetsLandmark(Vector3 from, Vector3 along, float length) {
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(from, along, length))
        if (IsLandmark(hit)) return true;
    return false;
}

constexpr std::array<float, 5> kTurnsDegrees = {15.0f, 30.0f, 45.0f, 60.0f, 80.0f};

}  // namespace

bool AutopilotLookout::CorridorBlocked(Vector3 from, Vector3 along, float length) const {
    const Vector3 side = Vector3::Cross(Vector3::up(), along).normalized() * halfWidth;
    // Below the wings more than above: an aeroplane sinks in a turn.
    // Rays closer together than the slimmest landmark is wide, so none slips between them.
    for (float up : {-6.0f, 0.0f, 3.0f})
        for (float across : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f})
            if (RayMeetsLandmark(from + Vector3::up() * up + side * across, along, length)) return true;
    return false;
}

RouteAdvice AutopilotLookout::Look(Vector3 position, Vector3 goal) {
    RouteAdvice advice;
    Vector3 toGoal = goal - position;
    toGoal.y = 0.0f;
    const float distance = toGoal.magnitude();
    if (distance < 1e-3f) return advice;
    const Vector3 ahead = toGoal / distance;
    // Nothing beyond the goal matters: a landmark behind a target never bends the approach.
    const float length = std::min(lookAhead, distance + 5.0f);
    if (!CorridorBlocked(position, ahead, length)) {
        // The side chosen is kept a while, so a landmark seen on and off is passed on one side.
        if (++_clearLooks > kLooksToForget) _side = 0.0f;
        // An aeroplane that levels off just above a landmark sinks back onto it: climb on a while.
        if (_climbLooks > 0) {
            --_climbLooks;
            advice.climb = true;
        }
        return advice;
    }
    _clearLooks = 0;
    advice.blocked = true;
    // Towers and lighthouses are passed by the side; over only what a fair turn cannot pass.
    if (TryTurns(position, ahead, length, 45.0f, advice)) return advice;
    if (!CorridorBlocked(position + Vector3::up() * climbHeight, ahead, length)) {
        advice.climb = true;
        _climbLooks = kClimbLooks;
        return advice;
    }
    if (TryTurns(position, ahead, length, 90.0f, advice)) return advice;
    // Walled in at this height: go over.
    advice.climb = true;
    _climbLooks = kClimbLooks;
    return advice;
}

bool AutopilotLookout::TryTurns(Vector3 position, Vector3 ahead, float length, float maxDegrees,
                                RouteAdvice& advice) {
    auto tryTurn = [&](float side, float degrees) {
        if (degrees > maxDegrees) return false;
        const Vector3 along = engine::Quaternion::AngleAxis(side * degrees, Vector3::up()) * ahead;
        if (CorridorBlocked(position, along, length)) return false;
        _side = side;
        advice.headingOffset = side * degrees * engine::Mathf::Deg2Rad;
        return true;
    };
    if (_side != 0.0f) {
        // Once committed to a side, go all the way round on it before trying the other: swapping
        // halfway leaves the aeroplane between two ways and in front of the landmark.
        for (float side : {_side, -_side})
            for (float degrees : kTurnsDegrees)
                if (tryTurn(side, degrees)) return true;
        return false;
    }
    // A new choice takes the smaller turn, the right one when both are equal.
    for (float degrees : kTurnsDegrees)
        for (float side : {1.0f, -1.0f})
            if (tryTurn(side, degrees)) return true;
    return false;
}

}  // namespace content
