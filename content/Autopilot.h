#pragma once

#include "content/AutopilotLookout.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AeroplaneController;

namespace Vantor {
class AirplaneUserControl;
class FlightLessonCourse;
class WaypointArrow;
}  // namespace Vantor

namespace content {

// A pilot for bots and the headless walk-through: flies the aeroplane it sits on toward
// the waypoint arrow's target, which the run tracker keeps pointing at the next target or
// the shop (or at the ring of a first flight's course), passing solid landmarks on the way round
// or over, and holds the air brakes into a ring that asks for them. It replaces the player's
// input while enabled.
class Autopilot : public engine::Component {
public:
    // Height kept above whatever lies below while cruising.
    float minimumAltitude = 10.0f;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    // Whether the ring ahead asks for the air brakes and is near enough to use them into it.
    bool BrakeForRing() const;

private:
    // Height over the highest ground below and just ahead.
    float Clearance() const;

    engine::Ref<AeroplaneController> _plane;
    engine::Ref<Vantor::AirplaneUserControl> _player;
    engine::Ref<Vantor::WaypointArrow> _arrow;
    engine::Ref<Vantor::FlightLessonCourse> _course;
    AutopilotLookout _lookout;
    RouteAdvice _advice;
    int _stepsSinceLook = 0;
};

}  // namespace content
