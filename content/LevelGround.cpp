#include "content/LevelGround.h"

#include <algorithm>
#include <cmath>

#include "content/BuildParts.h"
#include "content/TerrainCache.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Noise.h"
#include "platform/math/Mathf.h"
#include "platform/physics/HeightFieldCollider.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

// The outer part of the terrain, as a share of its side, over which the hills sink to the plain.
constexpr float kCoastShare = 0.12f;

}  // namespace

const Palette& PaletteOf(const LevelLayout& layout) {
    const Palette* named = PaletteNamed(layout.palette);
    return named ? *named : DefaultPalette();
}

float HillShape(const LevelLayout::Terrain& t, float dx, float dz) {
    const float hills = engine::Noise::Perlin(dx * 0.012f + static_cast<float>(t.seed) * 3.1f,
                                              dz * 0.012f + static_cast<float>(t.seed) * 1.7f);
    const float distance = std::sqrt(dx * dx + dz * dz);
    const float flat =
        engine::Mathf::SmoothStep(0.0f, 1.0f, (distance - t.flatRadius) / (t.flatRadius + 1.0f));
    // The hills settle into the plain that runs on to the horizon before the terrain ends,
    // so there is no cliff at its edge.
    const float toEdge = t.size * 0.5f - std::max(std::fabs(dx), std::fabs(dz));
    const float inland = engine::Mathf::SmoothStep(0.0f, 1.0f, toEdge / (t.size * kCoastShare));
    return hills * flat * inland;
}

float GroundHeight(const LevelLayout& layout, Vector3 position) {
    return HillShape(layout.terrain, position.x - layout.platform.x, position.z - layout.platform.z) *
           layout.terrain.height;
}

Vector3 AboveGround(const LevelLayout& layout, Vector3 position, float clearance) {
    position.y = std::max(position.y, GroundHeight(layout, position) + clearance);
    return position;
}

void BuildTerrain(GameObject& level, const LevelLayout& layout) {
    const LevelLayout::Terrain& t = layout.terrain;
    const TerrainCache::Ground& ground =
        engine::Engine::Current().System<TerrainCache>().For(t, PaletteOf(layout));
    GameObject* terrain = parts::Child(
        "Terrain", level, {layout.platform.x - t.size * 0.5f, -0.01f, layout.platform.z - t.size * 0.5f});
    auto* field = terrain->AddComponent<engine::HeightFieldCollider>();
    field->resolution = t.resolution;
    field->size = TerrainCache::FieldSize(t);
    field->SetHeights(ground.heights);
    parts::Paint(*terrain, ground.mesh)->material.flatShading = true;
}

}  // namespace content
