#pragma once

#include <optional>
#include <string_view>

#include "platform/math/Vector3.h"

namespace content {

// The things a level designer scatters over a level. Decorations are drawn only; landmarks
// that shape routes (towers, bridges, arches, mesas, peaks, lighthouses, windmills) are solid
// and crash an aeroplane like the ground does.
enum class SceneryKind {
    Pine,
    SnowPine,
    Broadleaf,
    AutumnTree,
    Palm,
    Cactus,
    Rock,
    Fence,
    Field,
    Cottage,
    Windmill,
    Lighthouse,
    Tower,
    Bridge,
    Arch,
    Mesa,
    Peak,
};

// The names level files use: "pine", "snow_pine", "broadleaf", "autumn_tree", "palm", "cactus",
// "rock", "fence", "field", "cottage", "windmill", "lighthouse", "tower", "bridge", "arch",
// "mesa", "peak".
std::optional<SceneryKind> SceneryKindNamed(std::string_view name);
std::string_view SceneryKindName(SceneryKind kind);
bool IsSolid(SceneryKind kind);

// The ground and air a solid kind takes at scale 1, unturned: a box about its position,
// reaching `halfX` and `halfZ` along its own x and z, or a disc of radius `halfX` for the round
// ones, from its foot up to `height`. A windmill's box takes in the sweep of its sails, which
// are not solid but are no less in the way.
struct SceneryExtent {
    float halfX = 0.0f, halfZ = 0.0f;
    float height = 0.0f;
    bool round = false;
};
// Nothing for a decoration, which an aeroplane flies through.
std::optional<SceneryExtent> SolidExtentOf(SceneryKind kind);

struct SceneryPiece {
    SceneryKind kind = SceneryKind::Pine;
    engine::Vector3 position;  // x and z on the map; y above the ground there
    float yawDegrees = 0.0f;
    float scale = 1.0f;
};

}  // namespace content
