#pragma once

#include <array>
#include <string>
#include <string_view>

#include "hub/GameplayEvents.h"
#include "hub/MainManager.h"
#include "hub/PreferenceKeys.h"
#include "platform/math/Color.h"
#include "platform/ui/Sprite.h"

namespace Vantor {

// Everything that makes one kind of pickup what it is, in one row: the level files, the level
// builder, the sounds, the HUD and the run tracker all read it here. A new kind is a new
// PickupKind and a new row.
struct PickupKindRow {
    PickupKind kind;
    std::string_view name;        // its "type" in level files
    std::string_view objectName;  // its scene objects are "<objectName> <n>"
    // Points per pickup. A diamond is worth five stars: intended, as the game has always scored.
    int score;
    int MainManager::*total;               // the player's running count of this kind, on the hub
    std::string_view totalKey;             // where that count is saved
    std::string_view hudIcon, hudCounter;  // the HUD's icon and counter label objects
    engine::Sprite hudSprite;
    // The mesh: a five-pointed star, or a faceted gem.
    enum class Shape { Star, Gem } shape;
    engine::Color body, glow, sparkle;
    std::string_view sound;  // a SoundSynth name
};

inline constexpr std::array<PickupKindRow, 2> kPickupKinds = {{
    {kPickupStar, "star", "Star", 100, &MainManager::iTotalStar, prefkeys::kTotalStars, "StarIcon",
     "StarsText", engine::Sprite::Star, PickupKindRow::Shape::Star, engine::Color(1.0f, 0.8f, 0.12f),
     engine::Color(0.35f, 0.25f, 0.0f), engine::Color(1.0f, 0.85f, 0.2f, 0.95f), "pickup_star"},
    {kPickupDiamond, "diamond", "Diamond", 500, &MainManager::iTotalDiamond, prefkeys::kTotalDiamonds,
     "DiamondIcon", "DiamondsText", engine::Sprite::Diamond, PickupKindRow::Shape::Gem,
     engine::Color(0.35f, 0.85f, 1.0f), engine::Color(0.08f, 0.25f, 0.35f),
     engine::Color(0.45f, 0.9f, 1.0f, 0.95f), "pickup_diamond"},
}};

// Row i is kind i, so a kind's row is found by its number.
constexpr bool PickupKindsInOrder() {
    for (size_t i = 0; i < kPickupKinds.size(); ++i)
        if (kPickupKinds[i].kind != static_cast<int>(i) || kPickupKinds[i].name.empty()) return false;
    return true;
}
static_assert(PickupKindsInOrder(), "one row per PickupKind, in the enum's order");

// The row of a kind; null for a number no kind has (a pickup sphere may carry any).
inline const PickupKindRow* PickupKindOf(int kind) {
    return kind >= 0 && kind < static_cast<int>(kPickupKinds.size())
               ? &kPickupKinds[static_cast<size_t>(kind)]
               : nullptr;
}

// The row a level file's "type" names; null for a name no kind has.
inline const PickupKindRow* PickupKindNamed(std::string_view name) {
    for (const PickupKindRow& row : kPickupKinds)
        if (row.name == name) return &row;
    return nullptr;
}

// "\"star\" or \"diamond\"": what a level file may write, for its error messages.
inline std::string PickupKindNames() {
    std::string names;
    for (size_t i = 0; i < kPickupKinds.size(); ++i) {
        if (i > 0) names += i + 1 == kPickupKinds.size() ? " or " : ", ";
        names += "\"" + std::string(kPickupKinds[i].name) + "\"";
    }
    return names;
}

}  // namespace Vantor
