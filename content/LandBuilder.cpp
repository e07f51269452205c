/*
 * Puts a place together by running the builders of its parts on one root, all from the same
 * layout. The atmosphere component goes on the root itself, where FillLevel fetches it after
 * BuildLand to mute the colours, so it must be added in here.
 */
#include "content/LandBuilder.h"

#include "content/BuildParts.h"
#include "content/CloudsBuilder.h"
#include "content/HorizonBuilder.h"
#include "content/LevelAtmosphere.h"
#include "content/LevelGround.h"
#include "content/PlatformBuilder.h"
#include "content/SceneryKit.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Light.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Quaternion;

// The level's sky and sun: on with the level, off with it.
void BuildAtmosphere(GameObject& level, const LevelLayout& layout) {
    const Palette& palette = PaletteOf(layout);
    auto* atmosphere = level.AddComponent<LevelAtmosphere>();
    atmosphere->sky = palette.sky;
    GameObject* sun = parts::Child("Sun", level);
    sun->transform().SetRotation(Quaternion::Euler(palette.sunElevation, palette.sunBearing, 0.0f));
    auto* light = sun->AddComponent<engine::Light>();
    light->color = palette.sun;
    light->intensity = palette.sunIntensity;
}

}  // namespace

void BuildLand(GameObject& root, const LevelLayout& layout) {
    BuildAtmosphere(root, layout);
    BuildTerrain(root, layout);
    BuildHorizon(root, layout);
    BuildClouds(root, layout, 0x51ED270Bu ^ static_cast<uint32_t>(layout.terrain.seed * 104729));
    // Gives scenery its height from the same ground function that goals are placed by. The layout
    // is captured by reference, so the callback is good only as long as the caller's layout lives.
    BuildScenery(root, layout.scenery, [&layout](float x, float z) {
        return GroundHeight(layout, {x, 0.0f, z});
    });
    BuildPlatform(root, layout);
}

}  // namespace content
