#include "content/SceneryKinds.h"

#include <array>

namespace content {
namespace {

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

bool IsSolid(SceneryKind kind) {
    return SolidExtentOf(kind).has_value();
}

std::optional<SceneryExtent> SolidExtentOf(SceneryKind kind) {
    // The outermost parts of each landmark's shape (see SceneryKit.cpp), rounded outwards.
    switch (kind) {
        case SceneryKind::Windmill:
            // Sails sweeping 8.9 m round the hub, which stands 3 m out from the tower's front
            // and 14.5 m up; the tower itself is 6 m across at its cap.
            return SceneryExtent{8.9f, 3.2f, 23.4f, false};
        case SceneryKind::Lighthouse:
            return SceneryExtent{3.0f, 3.0f, 30.0f, true};
        case SceneryKind::Tower:
            return SceneryExtent{4.2f, 4.2f, 48.7f, false};
        case SceneryKind::Bridge:
            return SceneryExtent{25.0f, 4.5f, 16.0f, false};
        case SceneryKind::Arch:
            return SceneryExtent{13.5f, 2.5f, 27.0f, false};
        case SceneryKind::Mesa:
            return SceneryExtent{30.0f, 25.0f, 40.0f, false};
        case SceneryKind::Peak:
            return SceneryExtent{60.0f, 60.0f, 90.2f, true};
        default:
            return std::nullopt;
    }
}

}  // namespace content
