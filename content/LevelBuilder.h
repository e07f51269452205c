#pragma once

#include "content/GameplayUi.h"
#include "content/LevelLayout.h"
#include "content/PlatformBuilder.h"
#include "content/PlayerBuilder.h"

namespace engine {
class GameObject;
}

namespace content {

// Builds one level's content under `parent` from its layout: terrain, take-off platform,
// the aeroplane with its level components, the shop, the targets, pickups, flocks, bounds
// sensors, the fuel model and "LevelScripts" with the run tracker wired to the shared
// interface. Returns the level's root. Call inside an activation batch.
engine::GameObject* BuildLevel(engine::GameObject& parent, const LevelLayout& layout, const GameplayUi& ui);

// The same content built under an existing root, which takes the level's root components.
void FillLevel(engine::GameObject& root, const LevelLayout& layout, const GameplayUi& ui);

// The scenery of a level without its play: terrain, the land to the horizon, clouds, the
// take-off platform and the shop. The menus fly over it. Call inside an activation batch.
engine::GameObject* BuildBackdrop(engine::GameObject& parent, const LevelLayout& layout);

}  // namespace content
