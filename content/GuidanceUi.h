#pragma once

#include "platform/math/Color.h"

namespace engine {
class GameObject;
}

namespace content {

// The colour of the way back to the shop: its glowing entry ring, its beacon and the marker
// while the aeroplane flies empty. A pink that reads against sky and grass alike and never
// against the drop zones' green and gold.
inline const engine::Color kShopGuideColor{1.0f, 0.3f, 0.75f, 1.0f};

// The marker that shows the way to the current target, on it while it is in view and at the
// screen's edge while it is not, on a canvas of its own under the flight interface, so panels
// and popups cover it.
void BuildGuidanceUi(engine::GameObject& root);

}  // namespace content
