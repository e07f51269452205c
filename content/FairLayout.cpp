#include "content/FairLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace content {
namespace {

// A place on the map: x and z.
struct Flat {
    float x = 0.0f, z = 0.0f;
};

Flat operator-(Flat a, Flat b) {
    return {a.x - b.x, a.z - b.z};
}
float Dot(Flat a, Flat b) {
    return a.x * b.x + a.z * b.z;
}

// What something takes of the map: a box along its own two axes, or a disc.
struct Footprint {
    Flat centre;
    Flat across, along;  // unit axes: an unturned thing's x and z
    float halfAcross = 0.0f, halfAlong = 0.0f;
    bool round = false;
    float radius = 0.0f;
};

// The axes of something turned by `yawDegrees` about the vertical, as the scene turns it: at 90
// its z points along the map's +x.
void Turned(float yawDegrees, Flat& across, Flat& along) {
    const double yaw = static_cast<double>(yawDegrees) * 3.14159265358979323846 / 180.0;
    const auto c = static_cast<float>(std::cos(yaw)), s = static_cast<float>(std::sin(yaw));
    across = {c, -s};
    along = {s, c};
}

Footprint OfPiece(const SceneryPiece& piece, const SceneryExtent& extent) {
    Footprint f;
    f.centre = {piece.position.x, piece.position.z};
    if (extent.round) {
        f.round = true;
        f.radius = extent.halfX * piece.scale;
        return f;
    }
    Turned(piece.yawDegrees, f.across, f.along);
    f.halfAcross = extent.halfX * piece.scale;
    f.halfAlong = extent.halfZ * piece.scale;
    return f;
}

Footprint Corridor(const LevelLayout& layout) {
    Footprint f;
    Turned(layout.startYaw, f.across, f.along);
    const float half = FairLayout::kCorridorLength * 0.5f;
    f.centre = {layout.platform.x + f.along.x * half, layout.platform.z + f.along.z * half};
    f.halfAcross = FairLayout::kCorridorWidth * 0.5f;
    f.halfAlong = half;
    return f;
}

// From a point to the nearest part of a footprint; 0 inside it.
float Distance(Flat point, const Footprint& f) {
    const Flat d = point - f.centre;
    if (f.round) return std::max(std::hypot(d.x, d.z) - f.radius, 0.0f);
    const float out = std::max(std::abs(Dot(d, f.across)) - f.halfAcross, 0.0f);
    const float ahead = std::max(std::abs(Dot(d, f.along)) - f.halfAlong, 0.0f);
    return std::hypot(out, ahead);
}

// How far a box reaches from its centre along a unit axis.
float Reach(const Footprint& box, Flat axis) {
    return box.halfAcross * std::abs(Dot(box.across, axis)) + box.halfAlong * std::abs(Dot(box.along, axis));
}

// Whether a box and a footprint share any of the map (touching edges do not count). Two boxes
// overlap unless one of their four edge directions separates them.
bool Overlap(const Footprint& box, const Footprint& other) {
    if (other.round) return Distance(other.centre, box) < other.radius;
    const Flat gap = other.centre - box.centre;
    for (const Flat axis : {box.across, box.along, other.across, other.along})
        if (std::abs(Dot(gap, axis)) >= Reach(box, axis) + Reach(other, axis)) return false;
    return true;
}

std::string Metres(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

std::string Whole(float value) {
    return std::to_string(static_cast<int>(std::lround(value)));
}

}  // namespace

std::optional<FairLayout::Clash> FairLayout::FirstClash(const LevelLayout& layout) {
    struct Kept {
        engine::Vector3 at;
        std::string name;
        float clearance;
    };
    std::vector<Kept> kept{{layout.platform, "the platform", kPlatformClearance},
                           {layout.shop, "the shop", kShopClearance}};
    for (size_t i = 0; i < layout.targets.size(); ++i)
        kept.push_back({layout.targets[i].position, "targets[" + std::to_string(i) + "]", kTargetClearance});
    for (size_t i = 0; i < layout.pickups.size(); ++i)
        kept.push_back({layout.pickups[i].position, "pickups[" + std::to_string(i) + "]", kPickupClearance});

    const Footprint corridor = Corridor(layout);
    Footprint deck;
    Turned(layout.startYaw, deck.across, deck.along);
    deck.centre = {layout.platform.x, layout.platform.z};
    deck.halfAcross = kDeckWidth * 0.5f + kDeckMargin;
    deck.halfAlong = kDeckLength * 0.5f + kDeckMargin;
    for (size_t i = 0; i < layout.scenery.size(); ++i) {
        const SceneryPiece& piece = layout.scenery[i];
        const auto extent = SolidExtentOf(piece.kind);
        const std::string field =
            "scenery[" + std::to_string(i) + "] (" + std::string(SceneryKindName(piece.kind)) + ")";
        // A decoration is drawn only, but on the deck it hides the aeroplane and its wheels.
        const bool onDeck = extent ? Overlap(deck, OfPiece(piece, *extent))
                                   : Distance({piece.position.x, piece.position.z}, deck) <= 0.0f;
        if (onDeck) {
            return Clash{field, "stands on the take-off platform, whose " + Whole(kDeckWidth) + " by " +
                                    Whole(kDeckLength) + " m deck and " + Whole(kDeckMargin) +
                                    " m round it are kept clear"};
        }
        if (!extent) continue;
        const Footprint footprint = OfPiece(piece, *extent);
        // A piece's height is over the ground at its own place, and the land never dips below
        // 0, so a piece given higher than the corridor's top stands above it wherever it is.
        if (piece.position.y < layout.platform.y + kCorridorHeight && Overlap(corridor, footprint)) {
            return Clash{field, "stands in the take-off corridor, which runs " + Whole(kCorridorLength) +
                                    " m from the platform along startYaw, " + Whole(kCorridorWidth) +
                                    " m wide and " + Whole(kCorridorHeight) + " m high"};
        }
        for (const Kept& thing : kept) {
            const float distance = Distance({thing.at.x, thing.at.z}, footprint);
            if (distance < thing.clearance) {
                return Clash{field, "stands " + Metres(distance) + " m from " + thing.name + ", within the " +
                                        Whole(thing.clearance) + " m kept clear around it"};
            }
        }
    }
    return std::nullopt;
}

}  // namespace content
