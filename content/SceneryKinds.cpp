/*
 * Converts scenery kinds to and from their level file names, and tells solid kinds from
 * decorations.
 */
#include "content/SceneryKinds.h"

#include <array>

namespace content {
namespace {

// Kept in the order of SceneryKind, since a name's index is its enum value: "cactus" sits at 5, as
// Cactus does.
constexpr std::array<std::string_view, 17> kNames = {
    "pine",    "snow_pine", "broadleaf",  "autumn_tree", "palm",   "cactus", "rock", "fence", "field",
    "cottage", "windmill",  "lighthouse", "tower",       "bridge", "arch",   "mesa", "peak",
};

}  // namespace

std::optional<SceneryKind> SceneryKindNamed(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<SceneryKind>(i);
    return std::nullopt;
}

std::string_view SceneryKindName(SceneryKind kind) {
    return kNames[static_cast<size_t>(kind)];
}

// A new kind counts as decoration until it is listed here.
bool IsSolid(SceneryKind kind) {
    switch (kind) {
        case SceneryKind::Windmill:
        case SceneryKind::Lighthouse:
        case SceneryKind::Tower:
        case SceneryKind::Bridge:
        case SceneryKind::Arch:
        case SceneryKind::Mesa:
        case SceneryKind::Peak:
            return true;
        default:
            return false;
    }
}

}  // namespace content
