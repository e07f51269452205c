/*
 * Turns a level document, JSON text or its CBOR form, into a checked LevelLayout, or into one
 * error line naming the file and the field. Both parse entry points hand a json tree to the same
 * reader, so the two forms obey the same rules. The readers throw on the first problem, and only
 * the entry points catch, adding the file name there. Single fields are read first and the rules
 * that compare fields come last, since those need the platform, shop, targets, flocks and bounds
 * already filled in. A built-in layout stands beside this path and does not pass through the
 * checks.
 */
#include "content/LevelLayout.h"

#include "content/FairLayout.h"
#include "content/Palettes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

#include "hub/PickupKinds.h"
#include "platform/core/DataFile.h"

namespace content {
namespace {

using nlohmann::json;

// Each reader fails with a message naming the field; the caller adds the file name.
struct FieldError {
    std::string message;
};

// Throwing lets a reader nested inside a list callback give up without passing an error back
// through each level. FieldError has no base class, so a handler must name it; catching
// std::exception would miss it.
[[noreturn]] void Fail(const std::string& field, const std::string& problem) {
    throw FieldError{field + ": " + problem};
}

// An empty `field` means the top of the document: a lost "shop" reads "shop: missing", while
// inside a list it reads "targets[1].position: missing". The result refers into `object`, so the
// document must outlive it.
const json& Require(const json& object, const char* key, const std::string& field) {
    if (!object.contains(key)) Fail(field.empty() ? key : field + "." + key, "missing");
    return object.at(key);
}

// Both ends of the range are allowed. The check is made on the double, before narrowing, so a
// value too large for a float is refused instead of becoming infinite.
float ReadNumber(const json& value, const std::string& field, float min, float max) {
    if (!value.is_number()) Fail(field, "expected a number");
    const double number = value.get<double>();
    // NaN compares false with both limits and would slip past them, and CBOR can carry one, hence
    // the separate isfinite test.
    if (!std::isfinite(number) || number < min || number > max) {
        std::ostringstream range;
        range << "expected a number from " << min << " to " << max << ", got " << value.dump();
        Fail(field, range.str());
    }
    return static_cast<float>(number);
}

// Judges by how the number is written, not its value: 3 is accepted, while 3.0 is stored as a
// floating-point number and refused.
int ReadInt(const json& value, const std::string& field, int min, int max) {
    if (!value.is_number_integer()) Fail(field, "expected a whole number");
    // Numbers without a sign are read as unsigned and compared as such, never wrapped to -1.
    bool inRange = false;
    if (value.is_number_unsigned()) {
        const auto number = value.get<unsigned long long>();
        // A negative limit cast to unsigned would turn into a huge number, so the signs of `max`
        // and `min` are tested before either cast. With min 0 the lower bound holds by itself.
        inRange = max >= 0 && number <= static_cast<unsigned long long>(max) &&
                  (min <= 0 || number >= static_cast<unsigned long long>(min));
    } else {
        const auto number = value.get<long long>();
        inRange = number >= min && number <= max;
    }
    if (!inRange) {
        Fail(field, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                        ", got " + value.dump());
    }
    // The range check has already shown that the value fits between two ints, so neither the
    // signed read nor the cast can change it.
    return static_cast<int>(value.get<long long>());
}

// The furthest any coordinate may lie from zero, on either side. Tighter limits, such as the
// height of scenery, are checked by the code that reads that field.
constexpr float kWorld = 100000.0f;
// A box smaller than the aeroplane cannot be flown in.
constexpr float kMinBoundsSide = 10.0f;

// Elements are x, y, z in that order, and each is read under its own name, so a bad height is
// reported as "platform[1]".
engine::Vector3 ReadVector(const json& value, const std::string& field) {
    if (!value.is_array() || value.size() != 3) Fail(field, "expected an array of 3 numbers");
    return {ReadNumber(value[0], field + "[0]", -kWorld, kWorld),
            ReadNumber(value[1], field + "[1]", -kWorld, kWorld),
            ReadNumber(value[2], field + "[2]", -kWorld, kWorld)};
}

// Reads a list at the top of the document, handing each object to `readOne` with a name such as
// "pickups[3]" for its messages. An absent list counts as empty unless `minCount` asks for
// entries. The length is checked before any entry is read, so an oversized list is refused without
// working through it.
template <class T, class F>
std::vector<T> ReadList(const json& object, const char* key, F readOne, size_t minCount, size_t maxCount) {
    std::vector<T> items;
    if (!object.contains(key)) {
        if (minCount > 0) Fail(key, "missing");
        return items;
    }
    const json& list = object.at(key);
    if (!list.is_array()) Fail(key, "expected a list");
    if (list.size() < minCount) Fail(key, "expected at least " + std::to_string(minCount) + " entries");
    if (list.size() > maxCount) {
        Fail(key,
             "expected at most " + std::to_string(maxCount) + " entries, got " + std::to_string(list.size()));
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string field = std::string(key) + "[" + std::to_string(i) + "]";
        if (!list[i].is_object()) Fail(field, "expected an object");
        items.push_back(readOne(list[i], field));
    }
    return items;
}

// `size` is the full side, so half of it reaches each way from the centre, and a point on a face
// counts as inside. A box centred at height 60 with a side of 160 covers heights from -20 to 140.
bool Inside(const LevelLayout::Bounds& box, const engine::Vector3& point) {
    return std::abs(point.x - box.center.x) <= box.size.x * 0.5f &&
           std::abs(point.y - box.center.y) <= box.size.y * 0.5f &&
           std::abs(point.z - box.center.z) <= box.size.z * 0.5f;
}

// The take-off platform, the shop and every target must be somewhere the aeroplane may fly:
// above the terrain and inside at least one bounds box.
void CheckPlayable(const LevelLayout& layout) {
    // Throws for the first point that breaks a rule, so a point beyond the terrain is reported as
    // such even if it is outside the boxes too.
    auto check = [&layout](const engine::Vector3& point, const std::string& field) {
        // The terrain is laid out round the take-off platform, wherever that stands.
        const float half = layout.terrain.size * 0.5f;
        // The reach is a square, measured on x and z separately: with the default size of 600 a
        // corner point 300 m away on both axes still passes. Height plays no part here and is left
        // to the bounds boxes.
        if (std::abs(point.x - layout.platform.x) > half || std::abs(point.z - layout.platform.z) > half) {
            std::ostringstream where;
            where << "outside the terrain, which reaches " << half << " m from the platform";
            Fail(field, where.str());
        }
        // The boxes work as a union: one that holds the point is enough, and they need not touch
        // or overlap.
        bool inBounds = false;
        for (const auto& box : layout.bounds) inBounds = inBounds || Inside(box, point);
        if (!inBounds) Fail(field, "outside every bounds box");
    };
    check(layout.platform, "platform");
    check(layout.shop, "shop");
    for (size_t i = 0; i < layout.targets.size(); ++i)
        check(layout.targets[i].position, "targets[" + std::to_string(i) + "].position");
}

// Keeps distances short in messages, where std::to_string would print six decimals. snprintf cuts
// the text to the buffer if it ever runs long.
std::string OneDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// A level that loads must also be one a pilot can finish, at a cost like the shipped ones'.
void CheckWinnable(const LevelLayout& layout) {
    const float spacing = LevelLayout::kMinTargetSpacing;
    const std::string rule =
        ", closer than the " + std::to_string(static_cast<int>(spacing)) + " m that keeps drop zones apart";
    for (size_t i = 0; i < layout.targets.size(); ++i) {
        const std::string field = "targets[" + std::to_string(i) + "].position";
        const engine::Vector3 at = layout.targets[i].position;
        // Looking only at earlier targets tests each pair once, never a target against itself, and
        // puts the blame on the later entry. A gap of exactly the minimum spacing passes.
        for (size_t j = 0; j < i; ++j) {
            const float apart = (at - layout.targets[j].position).magnitude();
            if (apart < spacing)
                Fail(field, OneDecimal(apart) + " m from targets[" + std::to_string(j) + "]" + rule);
        }
        const float fromShop = (at - layout.shop).magnitude();
        if (fromShop < spacing) Fail(field, OneDecimal(fromShop) + " m from the shop" + rule);
    }
    // Each flock in turn is the centre of the count, and its own birds are included because the
    // inner loop does not skip it. Take three flocks of 30 in a row, 50 m apart: from either end
    // only two are within 60 m, giving 60 birds, but from the middle one all three are, giving 90,
    // over the limit of 80.
    for (size_t i = 0; i < layout.flocks.size(); ++i) {
        int together = 0;
        for (const auto& other : layout.flocks) {
            if ((other.position - layout.flocks[i].position).magnitude() <= LevelLayout::kBirdSpotRadius)
                together += other.birds;
        }
        if (together > LevelLayout::kMaxBirdsAtOneSpot) {
            Fail("flocks[" + std::to_string(i) + "]",
                 std::to_string(together) + " birds within " +
                     std::to_string(static_cast<int>(LevelLayout::kBirdSpotRadius)) +
                     " m of it, more than the " + std::to_string(LevelLayout::kMaxBirdsAtOneSpot) +
                     " that may fly together");
        }
    }
}

// The first flight's rings: each inside a bounds box, above the terrain's reach, facing a
// heading and teaching a known control.
std::vector<LevelLayout::CourseRing> ReadCourse(const json& root, const LevelLayout& layout) {
    // Needs `layout.bounds` already read, because each ring is tested against the boxes. A ring
    // without "facing" keeps heading 0.
    auto rings = ReadList<LevelLayout::CourseRing>(
        root, "course",
        [](const json& item, const std::string& field) {
            LevelLayout::CourseRing ring;
            ring.position = ReadVector(Require(item, "position", field), field + ".position");
            if (item.contains("facing"))
                ring.facing = ReadNumber(item["facing"], field + ".facing", -360.0f, 360.0f);
            const json& teaches = Require(item, "teaches", field);
            // A value that is not a text becomes nullopt here, so it gets the same message as an
            // unknown word; get<std::string>() on it would throw the library's own exception,
            // which names no field.
            const auto lesson =
                teaches.is_string() ? Vantor::FlightLessonNamed(teaches.get<std::string>()) : std::nullopt;
            if (!lesson)
                Fail(field + ".teaches", "expected \"climb\", \"dive\", \"left\", \"right\" or \"brake\"");
            ring.teaches = *lesson;
            return ring;
        },
        0, LevelLayout::kMaxCourseRings);
    for (size_t i = 0; i < rings.size(); ++i) {
        bool inBounds = false;
        for (const auto& box : layout.bounds) inBounds = inBounds || Inside(box, rings[i].position);
        if (!inBounds) Fail("course[" + std::to_string(i) + "].position", "outside every bounds box");
    }
    return rings;
}

// Solid scenery off the take-off line and clear of everything a pilot must fly to.
void CheckFair(const LevelLayout& layout) {
    // Reports a single clash, with the field and wording FairLayout supplies.
    if (const auto clash = FairLayout::FirstClash(layout)) Fail(clash->field, clash->problem);
}

// Fields missing from the document keep the defaults in LevelLayout, except those fetched with
// Require and the lists with a minimum of one entry. Keys not looked up here are ignored.
LevelLayout ReadLayout(const json& root) {
    if (!root.is_object()) Fail("(top)", "expected an object");
    LevelLayout layout;
    const json& name = Require(root, "name", "");
    if (!name.is_string()) Fail("name", "expected a text");
    layout.name = name.get<std::string>();

    // Each optional key is tested with contains() first, because operator[] on a const json object
    // has undefined behaviour when the key is absent.
    if (root.contains("terrain")) {
        const json& t = root.at("terrain");
        if (!t.is_object()) Fail("terrain", "expected an object");
        if (t.contains("size")) layout.terrain.size = ReadNumber(t["size"], "terrain.size", 50.0f, 5000.0f);
        // Two samples per side is the least that spans any ground. Cost grows with the square: 65
        // per side is 4,225 heights, 513 is 263,169.
        if (t.contains("resolution"))
            layout.terrain.resolution = ReadInt(t["resolution"], "terrain.resolution", 2, 513);
        if (t.contains("height"))
            layout.terrain.height = ReadNumber(t["height"], "terrain.height", 0.0f, 500.0f);
        if (t.contains("seed")) layout.terrain.seed = ReadInt(t["seed"], "terrain.seed", 0, 1000000);
        if (t.contains("flatRadius"))
            layout.terrain.flatRadius = ReadNumber(t["flatRadius"], "terrain.flatRadius", 0.0f, 2500.0f);
    }
    layout.platform = ReadVector(Require(root, "platform", ""), "platform");
    if (root.contains("startYaw"))
        layout.startYaw = ReadNumber(root["startYaw"], "startYaw", -360.0f, 360.0f);
    layout.shop = ReadVector(Require(root, "shop", ""), "shop");
    layout.targets = ReadList<LevelLayout::Placement>(
        root, "targets",
        [](const json& item, const std::string& field) {
            return LevelLayout::Placement{ReadVector(Require(item, "position", field), field + ".position")};
        },
        1, LevelLayout::kMaxTargets);
    layout.pickups = ReadList<LevelLayout::Pickup>(
        root, "pickups",
        [](const json& item, const std::string& field) {
            LevelLayout::Pickup pickup;
            pickup.position = ReadVector(Require(item, "position", field), field + ".position");
            const json& type = Require(item, "type", field);
            // A null row covers both an unknown name and a value that is not a text. The layout
            // keeps the row's number, not the name.
            const Vantor::PickupKindRow* kind =
                type.is_string() ? Vantor::PickupKindNamed(type.get<std::string>()) : nullptr;
            if (!kind)
                Fail(field + ".type", "expected " + Vantor::PickupKindNames() + ", got " + type.dump());
            pickup.type = kind->kind;
            return pickup;
        },
        0, LevelLayout::kMaxPickups);
    if (root.contains("palette")) {
        const json& palette = root.at("palette");
        // PaletteNamed decides what is accepted, while the names in the message are written out by
        // hand, so a new palette has to be added to the text as well.
        if (!palette.is_string() || !PaletteNamed(palette.get<std::string>()))
            Fail("palette",
                 "expected one of \"meadow\", \"farm\", \"valley\", \"coast\", \"autumn\", "
                 "\"desert\", \"snow\", \"town\", \"sunset\", \"dusk\"");
        layout.palette = palette.get<std::string>();
    }
    layout.scenery = ReadList<SceneryPiece>(
        root, "scenery",
        [](const json& item, const std::string& field) {
            SceneryPiece piece;
            const json& kind = Require(item, "kind", field);
            const auto known = kind.is_string() ? SceneryKindNamed(kind.get<std::string>()) : std::nullopt;
            if (!known) Fail(field + ".kind", "expected a kind of scenery such as \"pine\" or \"tower\"");
            piece.kind = *known;
            piece.position = ReadVector(Require(item, "position", field), field + ".position");
            // For scenery the second coordinate is a height above the ground, so it gets a far
            // narrower range than ReadVector's.
            if (piece.position.y < -50.0f || piece.position.y > 300.0f)
                Fail(field + ".position[1]", "expected a height above the ground from -50 to 300");
            if (item.contains("yaw"))
                piece.yawDegrees = ReadNumber(item["yaw"], field + ".yaw", -360.0f, 720.0f);
            if (item.contains("scale"))
                piece.scale = ReadNumber(item["scale"], field + ".scale", 0.25f, 4.0f);
            return piece;
        },
        0, LevelLayout::kMaxScenery);
    layout.flocks = ReadList<LevelLayout::Flock>(
        root, "flocks",
        [](const json& item, const std::string& field) {
            LevelLayout::Flock flock;
            flock.position = ReadVector(Require(item, "position", field), field + ".position");
            if (item.contains("birds"))
                flock.birds = ReadInt(item["birds"], field + ".birds", 1, LevelLayout::kMaxBirdsPerFlock);
            return flock;
        },
        0, LevelLayout::kMaxFlocks);
    // The limits per list and per flock do not bound the total: 10 flocks of 200 would be 2,000
    // birds, against 600 allowed. Flocks that leave out "birds" count with their default of 20.
    int birds = 0;
    for (const auto& flock : layout.flocks) birds += flock.birds;
    if (birds > LevelLayout::kMaxBirds) {
        Fail("flocks", "expected at most " + std::to_string(LevelLayout::kMaxBirds) + " birds in all, got " +
                           std::to_string(birds));
    }
    layout.bounds = ReadList<LevelLayout::Bounds>(
        root, "bounds",
        [](const json& item, const std::string& field) {
            LevelLayout::Bounds b;
            b.center = ReadVector(Require(item, "center", field), field + ".center");
            b.size = ReadVector(Require(item, "size", field), field + ".size");
            // ReadVector lets zero and negative sides through, and this test refuses those as well
            // as small ones.
            if (b.size.x < kMinBoundsSide || b.size.y < kMinBoundsSide || b.size.z < kMinBoundsSide) {
                std::ostringstream side;
                side << "every side must be at least " << kMinBoundsSide << " m";
                Fail(field + ".size", side.str());
            }
            return b;
        },
        1, LevelLayout::kMaxBounds);
    if (root.contains("settings")) {
        const json& s = root.at("settings");
        if (!s.is_object()) Fail("settings", "expected an object");
        if (s.contains("consumptionRate"))
            layout.consumptionRate =
                ReadNumber(s["consumptionRate"], "settings.consumptionRate", 0.0f, 100.0f);
        if (s.contains("pickupFuelAmount"))
            layout.pickupFuelAmount =
                ReadNumber(s["pickupFuelAmount"], "settings.pickupFuelAmount", 0.0f, 1.0f);
        if (s.contains("reviveFuelAmount"))
            layout.reviveFuelAmount =
                ReadNumber(s["reviveFuelAmount"], "settings.reviveFuelAmount", 0.0f, 1.0f);
    }
    CheckPlayable(layout);
    CheckWinnable(layout);
    // The course comes after the bounds it is tested against, and CheckFair runs last so that it
    // receives the layout with the rings in it.
    layout.course = ReadCourse(root, layout);
    CheckFair(layout);
    return layout;
}

}  // namespace

// `error` is written only on failure. A syntax problem is reported by ParseJson through `problem`,
// while problems in the content arrive as exceptions from ReadLayout.
std::optional<LevelLayout> ParseLevelLayout(const std::string& text, const std::string& fileName,
                                            std::string& error) {
    std::string problem;
    const auto root = engine::ParseJson(text, problem);
    if (!root) {
        error = fileName + ": " + problem;
        return std::nullopt;
    }
    try {
        return ReadLayout(*root);
    } catch (const FieldError& e) {
        error = fileName + ": " + e.message;
    } catch (const json::exception& e) {
        error = fileName + ": " + e.what();
    }
    return std::nullopt;
}

// The two flags to from_cbor ask for strict reading, which refuses bytes left over after the
// document, and for exceptions instead of a discarded value. A damaged file therefore ends in the
// json handler below.
std::optional<LevelLayout> ParsePackedLevelLayout(std::span<const uint8_t> bytes, const std::string& fileName,
                                                  std::string& error) {
    try {
        // Only whole, well-formed documents: a cut or padded file is an error, not a shorter level.
        return ReadLayout(json::from_cbor(bytes.begin(), bytes.end(), true, true));
    } catch (const FieldError& e) {
        error = fileName + ": " + e.message;
    } catch (const json::exception& e) {
        error = fileName + ": not a packed level: " + std::string(e.what());
    }
    return std::nullopt;
}

// `path` doubles as the file name in messages, so errors from here show the path as the caller
// gave it.
std::optional<LevelLayout> LoadLevelLayout(const std::string& path, std::string& error) {
    const engine::FileText file = engine::ReadRegularFile(path);
    if (file.status != engine::FileStatus::Ok) {
        error = path + ": " + file.problem;
        return std::nullopt;
    }
    return ParseLevelLayout(file.text, path, error);
}

// `levelIndex` counts from 0: index 0 gives "Level 1" and seed 1, and each index gets its own
// seed. Nothing here goes through ReadLayout, so whoever edits these numbers must keep to the
// rules by hand. The nearest drop zone is about 108 m from the shop, against the 15 m required.
LevelLayout FallbackLayout(int levelIndex) {
    LevelLayout layout;
    layout.name = "Level " + std::to_string(levelIndex + 1);
    layout.terrain.seed = levelIndex + 1;
    layout.platform = {0.0f, 0.0f, 0.0f};
    layout.shop = {-40.0f, 25.0f, 120.0f};
    layout.targets = {{{60.0f, 20.0f, 160.0f}}, {{-80.0f, 30.0f, 220.0f}}, {{20.0f, 25.0f, 280.0f}}};
    layout.pickups = {{{0.0f, 15.0f, 80.0f}, 0}, {{30.0f, 20.0f, 130.0f}, 1}, {{-30.0f, 25.0f, 190.0f}, 0}};
    layout.flocks = {{{40.0f, 50.0f, 200.0f}, 20}};
    // Spans x from -250 to 250, y from -20 to 140 and z from -100 to 400, which holds every
    // position above. A point moved or added outside that needs a larger box.
    layout.bounds = {{{0.0f, 60.0f, 150.0f}, {500.0f, 160.0f, 500.0f}}};
    return layout;
}

}  // namespace content
