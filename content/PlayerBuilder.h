#pragma once

#include "content/LevelLayout.h"

namespace engine {
class GameObject;
}
namespace Vantor {
class WaypointArrow;
}

namespace content {

// Tag of the trigger volumes that make up a level's playable area.
inline constexpr const char* kLevelBoundsTag = "LevelBounds";

// The aeroplane on its platform with everything a level adds to it: its sounds, the take-off
// publisher, the hold until PLAY, crash, reset and bounds handling, and the crash and refuel
// effects.
engine::GameObject* BuildPlayer(engine::GameObject& level, const LevelLayout& layout);
// The arrow that floats ahead of the aeroplane and points to the current goal, so distances to
// targets are the aeroplane's.
Vantor::WaypointArrow& BuildWaypointArrow(engine::GameObject& aeroplane);

}  // namespace content
