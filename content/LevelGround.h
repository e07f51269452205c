#pragma once

#include "content/LevelLayout.h"
#include "content/Palettes.h"

namespace engine {
class GameObject;
}

namespace content {

// The lie of a level's land: where its hills rise, how high the ground is anywhere on its map,
// its colours, and the ground itself (mesh and collider).

// The level's palette, or the default one for a name no palette has.
const Palette& PaletteOf(const LevelLayout& layout);
// Rolling hills that flatten out around the platform, so take-off is always clear; 0 to 1, at
// `dx`, `dz` from the platform.
float HillShape(const LevelLayout::Terrain& t, float dx, float dz);
float GroundHeight(const LevelLayout& layout, engine::Vector3 position);
// Keeps a placed object clear of the hills beneath it, whatever the layout file says.
engine::Vector3 AboveGround(const LevelLayout& layout, engine::Vector3 position, float clearance);

// The level's ground under `level`: its height field collider and its mesh.
void BuildTerrain(engine::GameObject& level, const LevelLayout& layout);

}  // namespace content
