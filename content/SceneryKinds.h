#pragma once

#include <cstddef>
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
    // Not a kind but how many there are: a new kind goes above it. Every table of kinds (the
    // names and extents here, the shapes in SceneryKit.cpp) has exactly this many rows, in this
    // order, or the game does not compile.
    Count,
};

inline constexpr size_t kSceneryKindCount = static_cast<size_t>(SceneryKind::Count);

// Whether a table of kinds has one row per kind, row i being kind i: what each table
// static_asserts, so a kind added here without its row in every table is a compile error.
template <class Table>
constexpr bool HasEveryKindInOrder(const Table& table) {
    if (table.size() != kSceneryKindCount) return false;
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].kind != static_cast<SceneryKind>(i) || table[i].name.empty()) return false;
    return true;
}

// The names level files use, e.g. "snow_pine" or "lighthouse": the kinds' table in
// SceneryKinds.cpp lists them all.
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
