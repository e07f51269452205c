#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/SceneryKinds.h"
#include "hub/GameplayEvents.h"
#include "platform/math/Vector3.h"
#include "play/FlightLesson.h"

namespace content {

// Where everything of one level stands, as the level designers write it in
// content/levels/level_NN.json.
struct LevelLayout {
    // The look of the place, a palette's name (see Palettes.h).
    std::string palette = "meadow";
    struct Terrain {
        float size = 600.0f;       // square side, centred on the origin
        int resolution = 65;       // height samples per side
        float height = 30.0f;      // tallest hill
        int seed = 1;              // noise offset, so each level has its own hills
        float flatRadius = 60.0f;  // kept flat around the take-off platform
    };
    struct Placement {
        engine::Vector3 position;
    };
    struct Pickup {
        engine::Vector3 position;
        int type = Vantor::kPickupStar;  // a Vantor::PickupKind
    };
    struct Flock {
        engine::Vector3 position;
        int birds = 20;
    };
    struct Bounds {
        engine::Vector3 center;
        engine::Vector3 size;
    };
    // A ring of a first flight's course: flown through along `facing` (degrees of heading,
    // 0 along +z), it asks for one control.
    struct CourseRing {
        engine::Vector3 position;
        float facing = 0.0f;
        Vantor::FlightLesson teaches = Vantor::FlightLesson::Climb;
    };

    std::string name;
    Terrain terrain;
    engine::Vector3 platform;
    float startYaw = 0.0f;  // degrees; the aeroplane faces +z at 0
    engine::Vector3 shop;
    std::vector<Placement> targets;
    std::vector<Pickup> pickups;
    std::vector<Flock> flocks;
    std::vector<Bounds> bounds;
    // What stands on the land: trees and fields, and the solid landmarks.
    std::vector<SceneryPiece> scenery;
    // The rings flown before the first delivery, in order; most levels have none.
    std::vector<CourseRing> course;
    // Limits far above any shipped level, so a broken or hostile file cannot stall the game.
    static constexpr size_t kMaxTargets = 50;
    static constexpr size_t kMaxPickups = 200;
    static constexpr size_t kMaxFlocks = 10;
    static constexpr int kMaxBirdsPerFlock = 200;
    static constexpr int kMaxBirds = 600;
    static constexpr size_t kMaxBounds = 16;
    static constexpr size_t kMaxScenery = 2000;
    static constexpr size_t kMaxCourseRings = 20;
    // Rules that keep a level winnable and its cost near the shipped ones'. Two drop zones (6 m
    // each) or a zone and the shop closer than this overlap, and a pass through them counts
    // wrong. Birds steer by their neighbours, so their cost grows with how many fly together:
    // at most kMaxBirdsAtOneSpot within kBirdSpotRadius of any flock's centre (the shipped
    // levels have at most 60).
    static constexpr float kMinTargetSpacing = 15.0f;
    static constexpr float kBirdSpotRadius = 60.0f;
    static constexpr int kMaxBirdsAtOneSpot = 80;

    float consumptionRate = 1.0f;
    float pickupFuelAmount = 0.25f;
    float reviveFuelAmount = 0.5f;
};

// Reads and checks a layout: every field in its range, every list within its limit, the
// platform, the shop and every target above the terrain and inside a bounds box, drop zones
// apart from each other and from the shop, no more birds together than the rule above, and
// scenery off the platform, solid scenery off the take-off line and clear of what a pilot
// flies to (see FairLayout.h). On any
// problem it returns nothing and says in `error` which file, which field and what is wrong,
// e.g. "level_03.json: targets[1].position: expected an array of 3 numbers".
std::optional<LevelLayout> ParseLevelLayout(const std::string& text, const std::string& fileName,
                                            std::string& error);
std::optional<LevelLayout> LoadLevelLayout(const std::string& path, std::string& error);
// The same layout from its packed form (the JSON document as CBOR, made when the game is built,
// see tools/level_pack_main.cpp), which skips the reading of text and numbers, the slow part of a
// start in a browser; every check above is made all the same. `fileName` is the JSON file's.
std::optional<LevelLayout> ParsePackedLevelLayout(std::span<const uint8_t> bytes, const std::string& fileName,
                                                  std::string& error);

// A small playable layout used when a level file cannot be read, so the game still runs.
LevelLayout FallbackLayout(int levelIndex);

}  // namespace content
