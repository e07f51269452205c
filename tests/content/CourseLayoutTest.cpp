// The rings of a first flight's course as a level file lists them: read in order with their
// heading and lesson, and a ring the game could not use is refused with the field named.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "content/LevelLayout.h"

namespace {

using content::LevelLayout;
using nlohmann::json;
using Vantor::FlightLesson;

// Builds a fresh object on each call, so a test can alter its copy without touching another's. The
// bounds box spans x -170 to 170, y -20 to 140 and z -57.5 to 257.5, so the last ring, at z 250,
// is only 7.5 inside; moving rings or shrinking the box can make the valid course fail. The third
// ring leaves out its facing on purpose.
json LevelWithCourse() {
    return json::parse(R"({
        "name": "Lessons",
        "platform": [0, 0, 0],
        "shop": [-20, 18, 45],
        "targets": [{"position": [40, 27, 120]}],
        "bounds": [{"center": [0, 60, 100], "size": [340, 160, 315]}],
        "course": [
            {"position": [0, 24, 80], "facing": 0, "teaches": "climb"},
            {"position": [-45, 30, 140], "facing": -50, "teaches": "left"},
            {"position": [-90, 18, 180], "teaches": "dive"},
            {"position": [-100, 24, 230], "facing": 20, "teaches": "right"},
            {"position": [-80, 24, 250], "facing": 20, "teaches": "brake"}
        ]
    })");
}

TEST(CourseLayoutTest, RingsAreReadInOrderWithTheirHeadingAndLesson) {
    std::string error;
    const auto layout = content::ParseLevelLayout(LevelWithCourse().dump(), "level_01.json", error);
    ASSERT_TRUE(layout) << error;
    // Stops the test here on a wrong count, since the checks below index up to ring 4.
    ASSERT_EQ(layout->course.size(), 5u);
    const FlightLesson lessons[] = {FlightLesson::Climb, FlightLesson::TurnLeft, FlightLesson::Dive,
                                    FlightLesson::TurnRight, FlightLesson::AirBrake};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(layout->course[i].teaches, lessons[i]) << i;
    EXPECT_FLOAT_EQ(layout->course[1].position.x, -45.0f);
    EXPECT_FLOAT_EQ(layout->course[1].facing, -50.0f);
    EXPECT_FLOAT_EQ(layout->course[2].facing, 0.0f) << "a ring without a heading faces along +z";

    // The course is optional: without the key the level still parses and its list of rings is
    // empty.
    json none = LevelWithCourse();
    none.erase("course");
    const auto plain = content::ParseLevelLayout(none.dump(), "level_02.json", error);
    ASSERT_TRUE(plain) << error;
    EXPECT_TRUE(plain->course.empty());
}

TEST(CourseLayoutTest, AnUnusableRingNamesItsField) {
    // One edit that spoils a valid level, and the whole message it must give, with ring indices
    // counted from zero.
    struct Case {
        std::function<void(json&)> change;
        std::string error;
    };
    const Case cases[] = {
        {[](json& l) { l["course"][2]["teaches"] = "loop"; },
         "level_01.json: course[2].teaches: expected \"climb\", \"dive\", \"left\", \"right\" or \"brake\""},
        {[](json& l) { l["course"][0].erase("teaches"); }, "level_01.json: course[0].teaches: missing"},
        {[](json& l) {
             l["course"][1]["position"] = json::array({-45, 30});
         },
         "level_01.json: course[1].position: expected an array of 3 numbers"},
        {[](json& l) {
             // x = 400 lies beyond the box's edge at 170, while y and z stay inside, so x alone
             // puts the ring out.
             l["course"][3]["position"] = json::array({400, 24, 230});
         },
         "level_01.json: course[3].position: outside every bounds box"},
        {[](json& l) { l["course"][4]["facing"] = 900; },
         "level_01.json: course[4].facing: expected a number from -360 to 360, got 900"},
        {[](json& l) { l["course"] = json::array({json::array()}); },
         "level_01.json: course[0]: expected an object"},
        {[](json& l) {
             l["course"] = json::array();
             // The `<=` adds one ring more than the limit: 21 for a limit of 20. Each ring is
             // valid in itself, leaving the count as the only fault. The message spells out both
             // numbers, so changing the constant means changing the text too.
             for (size_t i = 0; i <= LevelLayout::kMaxCourseRings; ++i)
                 l["course"].push_back({{"position", {0, 24, 80}}, {"teaches", "climb"}});
         },
         "level_01.json: course: expected at most 20 entries, got 21"},
    };
    for (const Case& c : cases) {
        // Starts again from the valid level, so one case's damage never reaches the next.
        json level = LevelWithCourse();
        c.change(level);
        std::string error;
        EXPECT_FALSE(content::ParseLevelLayout(level.dump(), "level_01.json", error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
