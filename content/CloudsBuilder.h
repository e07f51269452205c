#pragma once

#include <cstdint>

#include "content/LevelLayout.h"

namespace engine {
class GameObject;
}

namespace content {

// Fair-weather clouds over the level: puffs of a few blobs each, merged into one mesh so the
// whole sky of clouds is a single draw, made once per game. High enough never to hide a target.
void BuildClouds(engine::GameObject& level, const LevelLayout& layout, uint32_t seed);

}  // namespace content
