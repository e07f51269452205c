#pragma once

#include "content/LevelLayout.h"

namespace engine {
class GameObject;
}

namespace content {

// How much colour a level shows while the aeroplane waits on its platform; take-off brings it
// to full colour.
inline constexpr float kSaturationBeforeTakeOff = 0.45f;

// The place itself, the same under a level and behind the menus: its sky and sun, the ground
// to the horizon, clouds, scenery and the take-off platform.
void BuildLand(engine::GameObject& root, const LevelLayout& layout);

}  // namespace content
