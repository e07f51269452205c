/*
 * Translates lessons to level-file words and back by searching one table, so the two directions
 * cannot disagree.
 */
#include "play/FlightLesson.h"

#include <array>
#include <utility>

namespace Vantor {
namespace {

constexpr std::array<std::pair<FlightLesson, const char*>, 5> kNames = {{{FlightLesson::Climb, "climb"},
                                                                         {FlightLesson::Dive, "dive"},
                                                                         {FlightLesson::TurnLeft, "left"},
                                                                         {FlightLesson::TurnRight, "right"},
                                                                         {FlightLesson::AirBrake, "brake"}}};

}  // namespace

const char* FlightLessonName(FlightLesson lesson) {
    for (const auto& [known, name] : kNames)
        if (known == lesson) return name;
    // Reached only by a value with no row in the table; its name would then read back as Climb.
    return "climb";
}

// The match is exact, so "Climb" with a capital gives no lesson.
std::optional<FlightLesson> FlightLessonNamed(const std::string& name) {
    for (const auto& [known, text] : kNames)
        if (name == text) return known;
    return std::nullopt;
}

}  // namespace Vantor
