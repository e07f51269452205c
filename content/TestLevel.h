#pragma once

#include "content/LevelLayout.h"

namespace engine {
class Scene;
}

namespace content {

// A compact level for end-to-end checks and bots: three targets and the shop close to the
// take-off platform, a few pickups, two overlapping bounds sensors, flat ground.
LevelLayout TestLevelLayout();

// A scene with the shared gameplay interface and the test level, active and started at once
// (no start menu to press). The run tracker is "LevelScripts", the aeroplane "Aeroplane".
void BuildTestLevelScene(engine::Scene& scene);

// Where the aeroplane of the test level starts.
engine::Vector3 AeroplaneStartForTests();

}  // namespace content
