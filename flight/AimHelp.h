#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace Vantor {
class WaypointArrow;
}

// A gentle pull into the current goal (the waypoint arrow's target) for a pilot who is nearly
// there: within `range` of the goal and flying within `coneDegrees` of it, the direction of
// travel and the nose turn toward the goal's centre by at most `turnRate` degrees per second,
// the more the better aimed the aeroplane already is. It only finishes an approach: from
// farther out or aimed farther off it does nothing, so it cannot fly a level by itself.
class AimHelp : public engine::Component {
public:
    bool on = true;             // the player's setting
    float range = 50.0f;        // metres from the goal's centre
    float coneDegrees = 25.0f;  // between the direction of travel and the way to the goal
    float turnRate = 15.0f;     // degrees per second, when aimed straight at the goal

    void FixedUpdate() override;

protected:
    void Start() override;

private:
    engine::Ref<engine::Rigidbody> _body;
    engine::Ref<Vantor::WaypointArrow> _arrow;
};
