#pragma once

namespace engine {
class GameObject;
}

namespace content {

// The flight interface's accessibility parts, built into the HUD once its warnings are: the
// caption line at the bottom of the screen, and the colour-blind scheme's icons on the warning
// banners with the component that switches the scheme's looks.
void BuildAccessibilityUi(engine::GameObject& hud);

}  // namespace content
