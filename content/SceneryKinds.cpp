#include "content/SceneryKinds.h"

#include <array>

namespace content {
namespace {

// One row per kind: its name in level files and, for a solid landmark, the outermost parts of
// its shape (see SceneryKit.cpp) rounded outwards; a decoration has none.
struct KindRow {
    SceneryKind kind;
    std::string_view name;
    std::optional<SceneryExtent> solid;
};

constexpr std::array<KindRow, kSceneryKindCount> kKinds = {{
    {SceneryKind::Pine, "pine", std::nullopt},
    {SceneryKind::SnowPine, "snow_pine", std::nullopt},
    {SceneryKind::Broadleaf, "broadleaf", std::nullopt},
    {SceneryKind::AutumnTree, "autumn_tree", std::nullopt},
    {SceneryKind::Palm, "palm", std::nullopt},
    {SceneryKind::Cactus, "cactus", std::nullopt},
    {SceneryKind::Rock, "rock", std::nullopt},
    {SceneryKind::Fence, "fence", std::nullopt},
    {SceneryKind::Field, "field", std::nullopt},
    {SceneryKind::Cottage, "cottage", std::nullopt},
    // Sails sweeping 8.9 m round the hub, which stands 3 m out from the tower's front and
    // 14.5 m up; the tower itself is 6 m across at its cap.
    {SceneryKind::Windmill, "windmill", SceneryExtent{8.9f, 3.2f, 23.4f, false}},
    {SceneryKind::Lighthouse, "lighthouse", SceneryExtent{3.0f, 3.0f, 30.0f, true}},
    {SceneryKind::Tower, "tower", SceneryExtent{4.2f, 4.2f, 48.7f, false}},
    {SceneryKind::Bridge, "bridge", SceneryExtent{25.0f, 4.5f, 16.0f, false}},
    {SceneryKind::Arch, "arch", SceneryExtent{13.5f, 2.5f, 27.0f, false}},
    {SceneryKind::Mesa, "mesa", SceneryExtent{30.0f, 25.0f, 40.0f, false}},
    {SceneryKind::Peak, "peak", SceneryExtent{60.0f, 60.0f, 90.2f, true}},
}};
static_assert(HasEveryKindInOrder(kKinds), "one row per SceneryKind, in the enum's order");

}  // namespace

std::optional<SceneryKind> SceneryKindNamed(std::string_view name) {
    for (const KindRow& row : kKinds)
        if (row.name == name) return row.kind;
    return std::nullopt;
}

std::string_view SceneryKindName(SceneryKind kind) {
    return kKinds[static_cast<size_t>(kind)].name;
}

bool IsSolid(SceneryKind kind) {
    return SolidExtentOf(kind).has_value();
}

std::optional<SceneryExtent> SolidExtentOf(SceneryKind kind) {
    return kKinds[static_cast<size_t>(kind)].solid;
}

}  // namespace content
