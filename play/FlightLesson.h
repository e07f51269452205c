#pragma once

#include <optional>
#include <string>

namespace Vantor {

// One control that the first level's course of rings teaches, one ring each.
enum class FlightLesson { Climb, Dive, TurnLeft, TurnRight, AirBrake };

// The lesson's name in a level file ("climb", "dive", "left", "right", "brake"), and back.
const char* FlightLessonName(FlightLesson lesson);
std::optional<FlightLesson> FlightLessonNamed(const std::string& name);

}  // namespace Vantor
