#include "platform/backend/glfw/WindowCoordinates.h"

namespace engine {

Vector2 WindowCoordinates::CursorToScreen(double cursorX, double cursorY, int windowWidth, int windowHeight,
                                          int framebufferWidth, int framebufferHeight) {
    // A minimised window reports a zero size; its cursor is then taken as framebuffer pixels.
    const double scaleX = windowWidth > 0 ? static_cast<double>(framebufferWidth) / windowWidth : 1.0;
    const double scaleY = windowHeight > 0 ? static_cast<double>(framebufferHeight) / windowHeight : 1.0;
    const double x = cursorX * scaleX;
    const double y = static_cast<double>(framebufferHeight) - cursorY * scaleY;
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace engine
