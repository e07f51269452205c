#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Vantor {

// Turns the arrow in the player's view toward the run tracker's current target. With a camera
// it points the way the screen marker shows (GoalBearing); without one, straight at the target.
class WaypointArrow : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> waypointArrow;
    float rotateSpeed = 2.0f;
    // Points the way at once instead of easing toward it at rotateSpeed: an eased arrow trails
    // every turn of the aeroplane and for a moment points away from where the marker shows.
    bool turnAtOnce = false;

    void LateUpdate() override;
};

}  // namespace Vantor
