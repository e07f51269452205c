#pragma once

#include "content/LevelLayout.h"

namespace engine {
class GameObject;
}

namespace content {

// The take-off platform at the layout's place, turned along its start heading.
void BuildPlatform(engine::GameObject& level, const LevelLayout& layout);
// The aeroplane's start position on the platform of a layout.
engine::Vector3 AeroplaneStart(const LevelLayout& layout);

}  // namespace content
