#pragma once

#include <optional>
#include <string>

#include "content/FlightScene.h"
#include "content/LevelLayout.h"

namespace content {

// Where a level keeps clear of solid scenery, so that a pilot who flies straight off the
// platform, or turns at the aeroplane's tightest (some 20 to 25 m across) just past a drop
// zone, the shop or a pickup, never meets a landmark. Distances are taken on the map, from the
// thing to the nearest edge of the landmark's scaled and turned footprint: a landmark counts
// near a drop zone whatever its height, since the pilot dives to the zone and climbs away.
struct FairLayout {
    // The take-off corridor: from the platform's centre straight ahead along startYaw, wide
    // enough for the aeroplane's wander with the stick let go, and as high as it climbs in
    // that time.
    static constexpr float kCorridorLength = 250.0f;
    static constexpr float kCorridorWidth = 40.0f;
    static constexpr float kCorridorHeight = 60.0f;  // above the platform
    // The platform's 40 m deck and room to turn off either end of it.
    static constexpr float kPlatformClearance = 40.0f;
    // A drop zone's 6 m and one tightest turn beyond it.
    static constexpr float kTargetClearance = 30.0f;
    // The shop's 7 m and one tightest turn beyond it.
    static constexpr float kShopClearance = 32.0f;
    // A pickup's 2 m and a turn away once through it.
    static constexpr float kPickupClearance = 20.0f;

    // The take-off platform's deck, turned along startYaw, and a margin round it: no scenery of
    // any kind stands there, where the aeroplane waits and rolls.
    static constexpr float kDeckWidth = FlightSceneLayout::kPlatformWidth;
    static constexpr float kDeckLength = FlightSceneLayout::kPlatformLength;
    static constexpr float kDeckMargin = 2.0f;

    struct Clash {
        std::string field;    // the landmark, e.g. "scenery[3] (tower)"
        std::string problem;  // what it stands in or near, e.g. "stands in the take-off corridor ..."
    };
    // The first piece of scenery, in the file's order, that stands where it must not.
    static std::optional<Clash> FirstClash(const LevelLayout& layout);
};

}  // namespace content
