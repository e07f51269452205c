/*
 * Holds the level reader to its rules by feeding it one good level with a single thing changed and
 * comparing the whole message that comes back. Most cases edit a JSON document in memory, write it
 * out as text and parse that. The shipped levels are read from the content folder and must all
 * pass. Since a message is compared in full, a case also pins which check speaks first when a
 * level breaks several. The last test sends the same documents through the packed form and expects
 * the same layouts and the same messages.
 */
#include "content/LevelLayout.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/ContentRoot.h"
#include "content/GameData.h"

namespace {

using content::LevelLayout;
using content::ParseLevelLayout;
using nlohmann::json;

// Three steps up from this source file (tests/content, tests, then the root), and down into
// content. It rests on the path the compiler was given, so moving this file to another depth
// breaks it.
const std::filesystem::path kContent =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content";

// A small level that passes every check; each case below breaks one thing of it.
json SmallLevel() {
    // The cases lean on these numbers. A size of 600 lets the terrain reach 300 m each way from
    // the platform, and the box spans x -170 to 170, y -20 to 140 and z -57.5 to 257.5.
    return json::parse(R"({
        "name": "Small",
        "terrain": {"size": 600, "seed": 3},
        "platform": [0, 0, 0],
        "shop": [-20, 18, 45],
        "targets": [{"position": [40, 27, 120]}],
        "pickups": [{"position": [-23, 21, 83], "type": "star"}],
        "flocks": [{"position": [10, 40, 90], "birds": 12}],
        "bounds": [{"center": [0, 60, 100], "size": [340, 160, 315]}]
    })");
}

// Gives "" for an accepted level and the reader's message otherwise. The file name is only a label
// that starts each message; the text comes from the argument.
std::string Parse(const std::string& text) {
    std::string error;
    const auto layout = ParseLevelLayout(text, "level_07.json", error);
    return layout ? "" : error;
}

// The round brackets matter: they make count copies of the item, where braces would make a list of
// two entries, the count and the item.
json Repeated(const json& item, size_t count) {
    return json(std::vector<json>(count, item));
}

// The defaults are an unturned piece at its own size, so a case spells out yaw or scale only when
// it is about them.
json Piece(const std::string& kind, float x, float y, float z, float yaw = 0.0f, float scale = 1.0f) {
    return {{"kind", kind}, {"position", {x, y, z}}, {"yaw", yaw}, {"scale", scale}};
}

TEST(LevelLayoutTest, EveryShippedLevelPassesItsChecks) {
    const content::ContentRoot root(kContent);
    // Without this an empty content folder would skip the loop and the test would pass having read
    // nothing.
    ASSERT_GT(root.LevelCount(), 0);
    for (int i = 0; i < root.LevelCount(); ++i) {
        const auto path = root.LevelFile(i);
        std::string error;
        EXPECT_TRUE(content::LoadLevelLayout(path.string(), error).has_value()) << error;
    }
    // The base of all the cases below must itself pass, or their messages could come from
    // something they did not change.
    EXPECT_EQ(Parse(SmallLevel().dump()), "");
}

TEST(LevelLayoutTest, BrokenOrUnplayableLevelsNameTheField) {
    struct Case {
        std::function<void(json&)> change;
        std::string error;  // after "level_07.json: "
    };
    // These entries are valid one by one, so repeating them can only break a rule about counts,
    // totals or spacing. Each flock has the full 200 birds: four make 800, over the 600 allowed in
    // all, while three make exactly 600 and get past that check to the one on birds flying
    // together.
    const json target = {{"position", {40, 27, 120}}};
    const json pickup = {{"position", {-23, 21, 83}}, {"type", "star"}};
    const json flock = {{"position", {10, 40, 90}}, {"birds", 200}};
    const json box = {{"center", {0, 60, 100}}, {"size", {340, 160, 315}}};
    const std::vector<Case> cases = {
        {[](json& l) {
             // This point is outside the bounds box as well; the terrain check has to answer
             // first.
             l["targets"][0]["position"] = {90000, 27, 120};
         },
         "targets[0].position: outside the terrain, which reaches 300 m from the platform"},
        {[](json& l) {
             // One metre past the edge: z 301 against a reach of 300.
             l["shop"] = {-20, 18, 301};
         },
         "shop: outside the terrain, which reaches 300 m from the platform"},
        // The land is laid out round the platform, so a platform moved west takes the east
        // edge with it.
        {[](json& l) {
             // With the platform at x -60 the terrain runs from -360 to 240, so a shop at 250 is
             // off it, though it would be on it with the platform at the origin.
             l["platform"] = {-60, 0, 0};
             l["shop"] = {250, 18, 60};
         },
         "shop: outside the terrain, which reaches 300 m from the platform"},
        {[](json& l) {
             // The terrain moves along and now starts at -50 on both axes, so everything else
             // still lies on it. Only the platform, at x 250, is past the box's edge at 170.
             l["platform"] = {250, 0, 250};
         },
         "platform: outside every bounds box"},
        {[](json& l) {
             // Only the height is wrong here: 500 against a box that ends at 140.
             l["targets"].push_back({{"position", {40, 500, 120}}});
         },
         "targets[1].position: outside every bounds box"},
        {[](json& l) {
             // A box this small would also leave the platform and the rest outside, so the size
             // has to be checked before what the box holds.
             l["bounds"][0]["size"] = {0.001, 0.001, 0.001};
         },
         "bounds[0].size: every side must be at least 10 m"},
        {[&](json& l) { l["targets"] = Repeated(target, 20000); },
         "targets: expected at most 50 entries, got 20000"},
        {[&](json& l) { l["pickups"] = Repeated(pickup, 100000); },
         "pickups: expected at most 200 entries, got 100000"},
        {[&](json& l) { l["flocks"] = Repeated(flock, 50); }, "flocks: expected at most 10 entries, got 50"},
        {[&](json& l) { l["flocks"] = Repeated(flock, 4); },
         "flocks: expected at most 600 birds in all, got 800"},
        {[&](json& l) { l["bounds"] = Repeated(box, 17); }, "bounds: expected at most 16 entries, got 17"},
        {[](json& l) { l["flocks"][0]["birds"] = 18446744073709551615ull; },
         "flocks[0].birds: expected a whole number from 1 to 200, got 18446744073709551615"},
        {[](json& l) { l["flocks"][0]["birds"] = -3; },
         "flocks[0].birds: expected a whole number from 1 to 200, got -3"},
        {[](json& l) { l["terrain"]["seed"] = 9223372036854775807ll; },
         "terrain.seed: expected a whole number from 0 to 1000000, got 9223372036854775807"},
        {[](json& l) { l["startYaw"] = 1e30; }, "startYaw: expected a number from -360 to 360, got 1e+30"},
        // A pickup of a kind nobody counts would be a star in looks and a nothing in score.
        {[](json& l) { l["pickups"][0]["type"] = "ruby"; },
         "pickups[0].type: expected \"star\" or \"diamond\", got \"ruby\""},
        {[](json& l) { l["pickups"][0]["type"] = 1; },
         "pickups[0].type: expected \"star\" or \"diamond\", got 1"},
        {[](json& l) { l["pickups"][0].erase("type"); }, "pickups[0].type: missing"},
        // Levels that load but cannot be won, or cost far more than any shipped one.
        {[&](json& l) { l["targets"] = Repeated(target, 50); },
         "targets[1].position: 0.0 m from targets[0], closer than the 15 m that keeps drop zones apart"},
        {[](json& l) {
             // Height counts in this distance: 5, 2 and 5 m apart on the three axes gives the root
             // of 54, about 7.3, where the ground distance alone would be 7.1.
             l["targets"][0]["position"] = {-25, 20, 50};
         },
         "targets[0].position: 7.3 m from the shop, closer than the 15 m that keeps drop zones apart"},
        {[&](json& l) { l["flocks"] = Repeated(flock, 3); },
         "flocks[0]: 600 birds within 60 m of it, more than the 80 that may fly together"},
        {[](json& l) { l["scenery"] = {Piece("pine", 2, 0, 12)}; },
         "scenery[0] (pine): stands on the take-off platform, whose 10 by 40 m deck and 2 m round it are "
         "kept "
         "clear"},
        {[](json& l) { l["scenery"] = {Piece("tower", 0, 0, 0)}; },
         "scenery[0] (tower): stands on the take-off platform, whose 10 by 40 m deck and 2 m round it are "
         "kept "
         "clear"},
    };
    // Every case starts from a new small level, so no change carries over into the next one.
    for (const auto& c : cases) {
        json level = SmallLevel();
        c.change(level);
        EXPECT_EQ(Parse(level.dump()), "level_07.json: " + c.error);
    }
}

// In the small level the aeroplane leaves the platform at the origin northwards (+z): the
// take-off corridor is x from -20 to 20, z from 0 to 250. The shop is at (-20, 45), the target
// at (40, 120), the pickup at (-23, 83).
TEST(LevelLayoutTest, SolidSceneryKeepsOffTheTakeOffLineAndClearOfWhatAPilotFliesTo) {
    const std::string corridor =
        "stands in the take-off corridor, which runs 250 m from the platform along startYaw, 40 m wide and "
        "60 m high";
    // Entries are measured by their footprint, not their centre. The tower reaches 4.2 m from its
    // middle, so at x 26 its edge is at 21.8, clear of the corridor's 20. At twice the size the
    // edge is at 17.6, and at x 25 with yaw 45 a corner reaches about 19.1; both are refused.
    const struct {
        const char* what;
        // The number in an expected message is the place in this list, decorations included, which
        // is why a tower after a pine is scenery[1].
        std::vector<json> scenery;
        float startYaw;
        // Clearances are taken over the ground, ignoring height, to the nearest edge. By the
        // pickup, 22 and 12 m less 4.2 each leave 17.8 and 7.8, which is 19.4 m. The peak is a
        // circle of radius 30 at half size: 56.6 m between centres leaves 26.6, where a square
        // would leave 14.1.
        std::string error;  // after "level_07.json: ", or "" for a fair level
    } cases[] = {
        {"a tower on the take-off line", {Piece("tower", 0, 0, 150)}, 0, "scenery[0] (tower): " + corridor},
        {"far down the line", {Piece("tower", -10, 0, 245)}, 0, "scenery[0] (tower): " + corridor},
        {"beyond its end", {Piece("tower", -10, 0, 255)}, 0, ""},
        {"above the climb", {Piece("tower", 0, 61, 150)}, 0, ""},
        {"trees, rocks, a field and a fence on the line and at the shop",
         {Piece("pine", 0, 0, 30), Piece("rock", 0, 0, 150), Piece("field", -20, 0, 45),
          Piece("fence", 40, 0, 120)},
         0,
         ""},
        {"a tower behind a tree",
         {Piece("pine", 0, 0, 30), Piece("tower", 0, 0, 150)},
         0,
         "scenery[1] (tower): " + corridor},
        // A footprint reaching in from outside: the centre is off the line, the span is not.
        {"a bridge across the line", {Piece("bridge", 40, 0, 200)}, 0, "scenery[0] (bridge): " + corridor},
        {"the same bridge turned along it", {Piece("bridge", 40, 0, 200, 90)}, 0, ""},
        {"a windmill's sails", {Piece("windmill", 28, 0, 200)}, 0, "scenery[0] (windmill): " + corridor},
        {"a tower beside the line", {Piece("tower", 26, 0, 200)}, 0, ""},
        {"the same tower twice the size",
         {Piece("tower", 26, 0, 200, 0, 2)},
         0,
         "scenery[0] (tower): " + corridor},
        {"a tower turned a quarter", {Piece("tower", 25, 0, 200, 45)}, 0, "scenery[0] (tower): " + corridor},
        // A turned start heading turns the corridor with it.
        {"the tower on the old line", {Piece("tower", 0, 0, 150)}, 90, ""},
        {"a tower on the new line", {Piece("tower", 150, 0, 10)}, 90, "scenery[0] (tower): " + corridor},
        {"heading back south", {Piece("tower", 10, 0, -150)}, 180, "scenery[0] (tower): " + corridor},
        // Around everything a pilot flies to, from the thing to the nearest edge.
        {"beside the platform",
         {Piece("tower", -40, 0, -10)},
         0,
         "scenery[0] (tower): stands 36.3 m from the platform, within the 40 m kept clear around it"},
        {"behind the shop",
         {Piece("tower", -50, 0, 45)},
         0,
         "scenery[0] (tower): stands 25.8 m from the shop, within the 32 m kept clear around it"},
        {"a little further", {Piece("tower", -56.5, 0, 45)}, 0, ""},
        {"by the target",
         {Piece("tower", 70, 0, 120)},
         0,
         "scenery[0] (tower): stands 25.8 m from targets[0], within the 30 m kept clear around it"},
        {"by the pickup",
         {Piece("tower", -45, 0, 95)},
         0,
         "scenery[0] (tower): stands 19.4 m from pickups[0], within the 20 m kept clear around it"},
        // A mountain is round: off the target's diagonal it is further than a box would be.
        {"a mountain by the target",
         {Piece("peak", 80, 0, 160, 0, 0.5f)},
         0,
         "scenery[0] (peak): stands 26.6 m from targets[0], within the 30 m kept clear around it"},
        {"a mesa high over the target still stands by it",
         {Piece("mesa", 40, 200, 170)},
         0,
         "scenery[0] (mesa): stands 25.0 m from targets[0], within the 30 m kept clear around it"},
    };
    for (const auto& c : cases) {
        json level = SmallLevel();
        level["scenery"] = c.scenery;
        level["startYaw"] = c.startYaw;
        EXPECT_EQ(Parse(level.dump()), c.error.empty() ? "" : "level_07.json: " + c.error) << c.what;
    }
}

TEST(LevelLayoutTest, TextTheJsonLibraryWouldTakeSilentlyIsRefused) {
    // The written text ends with the object's closing brace. Cutting that one character off lets a
    // case add a second "platform", refused even though its value is the same as the first.
    const std::string small = SmallLevel().dump();
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {R"({"name": "A", "name": "B"})", "level_07.json: the key \"name\" appears twice in one object"},
        {R"({"name": "A", "startYaw": 1e400})",
         "level_07.json: not valid JSON: number overflow parsing '1e400'"},
        {std::string(100000, '['), "level_07.json: nested deeper than 32 levels"},
        {small.substr(0, small.size() - 1) + R"(, "platform": [0, 0, 0]})",
         "level_07.json: the key \"platform\" appears twice in one object"},
    };
    // The first case also lacks most fields and the row of brackets is never closed, yet the
    // repeated key and the depth are what must be reported.
    for (const auto& c : cases) EXPECT_EQ(Parse(c.text), c.error);
}

TEST(LevelLayoutTest, AFolderGivenAsALevelFileIsSaidToBeOne) {
    // Has to be a writable array: mkdtemp puts the real folder name in place of the X's, and the
    // lines below use that.
    char pattern[] = "/tmp/skyparcel-level-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = std::filesystem::path(pattern) / "level_02.json";
    std::filesystem::create_directory(folder);
    std::string error;
    // A failed EXPECT lets the test go on, so the temporary folder is removed either way.
    EXPECT_FALSE(content::LoadLevelLayout(folder.string(), error).has_value());
    EXPECT_EQ(error, folder.string() + ": is a folder, not a regular file");
    std::filesystem::remove_all(pattern);
}

// The browser's packed levels (the JSON document as CBOR) read into the same layout and go through
// every check the JSON does; a packed file cut short or with bytes after it is refused.
TEST(LevelLayoutTest, APackedLevelReadsAsItsJsonAndIsCheckedTheSame) {
    const auto packed = [](const json& document, const std::string& name, std::string& error) {
        const std::vector<uint8_t> bytes = json::to_cbor(document);
        return content::ParsePackedLevelLayout(bytes, name, error);
    };
    for (int i = 0; i < content::ContentRoot(kContent).LevelCount(); ++i) {
        const auto path = content::ContentRoot(kContent).LevelFile(i);
        std::ifstream in(path);
        const json document = json::parse(in);
        std::string error;
        // Text and packed bytes are both made from one parsed document, so a difference can only
        // come from the reading.
        const auto fromText = ParseLevelLayout(document.dump(), path.filename().string(), error);
        const auto fromPack = packed(document, path.filename().string(), error);
        // Both results are dereferenced below, so the test must stop here if either is empty. The
        // size checks before the loops are ASSERTs for the same reason.
        ASSERT_TRUE(fromText && fromPack) << error;
        EXPECT_EQ(fromPack->name, fromText->name);
        EXPECT_EQ(fromPack->terrain.seed, fromText->terrain.seed);
        // Exact equality holds for fractions too, as both forms write a number so that it reads
        // back unchanged.
        EXPECT_EQ(fromPack->startYaw, fromText->startYaw);
        ASSERT_EQ(fromPack->scenery.size(), fromText->scenery.size()) << path;
        for (size_t s = 0; s < fromText->scenery.size(); ++s) {
            EXPECT_EQ(fromPack->scenery[s].position, fromText->scenery[s].position);
            EXPECT_EQ(fromPack->scenery[s].scale, fromText->scenery[s].scale);
        }
        ASSERT_EQ(fromPack->targets.size(), fromText->targets.size());
        for (size_t t = 0; t < fromText->targets.size(); ++t)
            EXPECT_EQ(fromPack->targets[t].position, fromText->targets[t].position);
        EXPECT_EQ(fromPack->course.size(), fromText->course.size());
        EXPECT_EQ(fromPack->consumptionRate, fromText->consumptionRate);
    }

    // One of each sort: a value out of place, a number below its range, an unknown word and a
    // missing field.
    const std::function<void(json&)> breaks[] = {
        [](json& l) {
            l["targets"][0]["position"] = {90000, 27, 120};
        },
        [](json& l) { l["flocks"][0]["birds"] = -3; },
        [](json& l) { l["pickups"][0]["type"] = "ruby"; },
        [](json& l) { l.erase("bounds"); },
    };
    for (const auto& change : breaks) {
        json level = SmallLevel();
        change(level);
        std::string error;
        EXPECT_FALSE(packed(level, "level_07.json", error));
        // Compared with what the text reader says of the same level, so a reworded message needs
        // no change here.
        EXPECT_EQ(error, Parse(level.dump()));
    }

    const std::vector<uint8_t> whole = json::to_cbor(SmallLevel());
    std::string error;
    EXPECT_TRUE(content::ParsePackedLevelLayout(whole, "level_07.json", error)) << error;
    // Keys are written in sorted order, so the last value is the terrain size. 600 takes three
    // bytes in CBOR, and the cut leaves its key with no value.
    const std::vector<uint8_t> cut(whole.begin(), whole.end() - 3);
    EXPECT_FALSE(content::ParsePackedLevelLayout(cut, "level_07.json", error));
    // Only the beginning is pinned; what follows is left open.
    EXPECT_EQ(error.rfind("level_07.json: not a packed level: ", 0), 0u) << error;
    std::vector<uint8_t> padded = whole;
    // A zero byte is a complete CBOR value by itself, the number 0, so it is refused for coming
    // after the document and not for being unreadable.
    padded.push_back(0);
    EXPECT_FALSE(content::ParsePackedLevelLayout(padded, "level_07.json", error));
    EXPECT_FALSE(content::ParsePackedLevelLayout(std::vector<uint8_t>{}, "level_07.json", error));
}

}  // namespace
