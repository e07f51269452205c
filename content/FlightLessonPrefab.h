#pragma once

#include <vector>

#include "content/GameplayUi.h"
#include "content/LevelLayout.h"

namespace engine {
class GameObject;
}

namespace Vantor {
class GameProgressTracker;
class WaypointArrow;
}  // namespace Vantor

namespace content {

// Where the lesson band sits and what it is called: at the top of the screen, under the HUD's
// counters, so it never covers the aeroplane.
inline constexpr const char* kLessonBandName = "LessonBand";
// The touch interface's air-brake button: on a touch screen the course asks for the air brakes
// only where it is shown.
inline constexpr const char* kTouchBrakeButtonName = "BrakeButton";

// The first flight's course under the level: its glowing rings, the lesson band in the HUD and
// the course that drives them. `heldBack` are the delivery zones'
// parts kept shut until the last ring is flown; `area` the bounds boxes a ring that comes round again must
// stay in. Call inside an activation batch, after the aeroplane, its arrow and the targets are built.
void BuildFlightLessonCourse(engine::GameObject& level, const std::vector<LevelLayout::CourseRing>& course,
                             const std::vector<LevelLayout::Bounds>& area, const GameplayUi& ui,
                             engine::GameObject& aeroplane, Vantor::WaypointArrow* arrow,
                             Vantor::GameProgressTracker* tracker,
                             const std::vector<engine::GameObject*>& heldBack);

}  // namespace content
