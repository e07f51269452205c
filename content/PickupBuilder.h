#pragma once

#include "content/LevelLayout.h"

namespace engine {
class GameObject;
}

namespace content {

// A pickup's trigger radius: the sphere the aeroplane flies through.
inline constexpr float kPickupRadius = 2.0f;

// One pickup under `level`, as its kind's row says (hub/PickupKinds.h): the trigger sphere,
// its mesh and shadow, the sparkle and sound it goes with, and the components that collect it.
void BuildPickup(engine::GameObject& level, int index, const LevelLayout::Pickup& pickup);

}  // namespace content
