#pragma once

#include "platform/math/Vector2.h"

namespace engine {

// GLFW reports the cursor in window units from the top-left corner; the engine's screen is the
// framebuffer in pixels from the bottom-left, y up. The two sizes differ on high-density
// displays, so the position is scaled as well as flipped.
class WindowCoordinates {
public:
    static Vector2 CursorToScreen(double cursorX, double cursorY, int windowWidth, int windowHeight,
                                  int framebufferWidth, int framebufferHeight);
};

}  // namespace engine
