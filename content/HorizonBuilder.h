#pragma once

#include "content/LevelLayout.h"

namespace engine {
class GameObject;
}

namespace content {

// Beyond the level's terrain the land runs on to the horizon: a wide plain in the colour of
// the lowlands, and a ring of far hills that the haze turns blue, so no view ends in a void.
void BuildHorizon(engine::GameObject& level, const LevelLayout& layout);

}  // namespace content
