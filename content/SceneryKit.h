#pragma once

#include <functional>
#include <vector>

#include "content/SceneryKinds.h"

namespace engine {
class GameObject;
}

namespace content {

// Builds the pieces under `level`: the decorations of each level merged into one mesh (one
// draw for a whole forest), each solid landmark with its own collider from its own shape, and
// the windmills' sails turning. `groundHeight` gives the ground's height at a map position.
// Call inside an activation batch.
void BuildScenery(engine::GameObject& level, const std::vector<SceneryPiece>& pieces,
                  const std::function<float(float x, float z)>& groundHeight);

}  // namespace content
