#pragma once

namespace engine {
class GameObject;
}

namespace content {

// The screen-edge marker that shows the way to the current target while it is off the screen,
// on a canvas of its own under the flight interface, so panels and popups cover it.
void BuildGuidanceUi(engine::GameObject& root);

}  // namespace content
