#pragma once

namespace engine {
class Engine;
}

namespace testsupport {

// Flies a first flight's course of rings with the autopilot, for tests about what comes after it
// (the drop zones, the shop): steps the engine until the course is done, then hands the aeroplane
// back to the player's controls. A level without a course is left as it is. Returns whether no
// course is left to fly.
bool FlyTheLessons(engine::Engine& engine, float maxSeconds = 240.0f);

}  // namespace testsupport
