#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Vantor {

class WaypointArrow;

// Lays the object it sits on (a flat ring) on the ground straight below something in the air,
// so the player can read how high that is: below the aeroplane it is the aeroplane's shadow,
// below the current goal (the arrow's target) it marks the spot to fly over. With `stem` set,
// that object stands as a thin line from the ground up to what the ring follows. It hides
// while there is nothing to follow or no ground below.
class GroundRing : public engine::Component {
public:
    engine::Ref<engine::Transform> follow;  // what the ring lies under, unless `arrow` is set
    engine::Ref<WaypointArrow> arrow;       // lie under this arrow's target instead
    engine::Ref<engine::Transform> ring;    // the ring's drawn object
    engine::Ref<engine::Transform> stem;    // optional: a unit-high column, scaled to the height
    float lift = 0.12f;                     // metres above the ground, so it never flickers into it
    float stemWidth = 0.25f;

    void LateUpdate() override;
};

}  // namespace Vantor
