#pragma once

#include "platform/math/Vector3.h"

namespace content {

// What a pilot makes of the solid landmarks ahead (towers, bridges, arches, mesas, peaks): on
// course, a little higher, or which way round. Hills are left to the pilot's height keeping;
// only landmarks are looked for, so an open route is flown exactly as before.
struct RouteAdvice {
    float headingOffset = 0.0f;  // radians to add to the heading toward the goal, positive right
    bool climb = false;          // the way ahead is clear a little higher up
    bool blocked = false;        // a landmark stands in the way toward the goal
};

// Looks down corridors a little wider and taller than the aeroplane, fanned out round the
// heading to the goal, and keeps to the side it chose until that side closes, so a pilot does
// not dither between passing left and passing right. Meant to be asked a few times a second.
class AutopilotLookout {
public:
    // Far enough to turn away at flying speed, near enough that a landmark across the field
    // does not bend the route.
    float lookAhead = 70.0f;
    // Half the corridor's width: half the wing span and a margin wide enough for the path a
    // turn sweeps beside the straight line looked down.
    float halfWidth = 8.0f;
    // How much higher the corridor is tried before turning aside.
    float climbHeight = 10.0f;

    RouteAdvice Look(engine::Vector3 position, engine::Vector3 goal);

    // Whether a corridor from `from` along the flat direction `along` meets a landmark within
    // `length`.
    bool CorridorBlocked(engine::Vector3 from, engine::Vector3 along, float length) const;

private:
    // Counted in looks, which the pilots take about ten times a second.
    static constexpr int kClimbLooks = 15;
    static constexpr int kLooksToForget = 10;

    // Turns aside by at most maxDegrees toward a clear corridor, preferring the side chosen before.
    bool TryTurns(engine::Vector3 position, engine::Vector3 ahead, float length, float maxDegrees,
                  RouteAdvice& advice);

    float _side = 0.0f;  // -1 passing left, +1 right, 0 not decided
    int _clearLooks = 0;
    int _climbLooks = 0;
};

}  // namespace content
