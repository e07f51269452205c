#include "platform/backend/glfw/WindowCoordinates.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WindowCoordinatesTest, CursorIsFlippedAndScaledToFramebufferPixels) {
    struct Case {
        double x, y;
        int windowW, windowH, framebufferW, framebufferH;
        float screenX, screenY;
    };
    const Case cases[] = {
        // Same size: only the vertical axis turns over.
        {0.0, 0.0, 1280, 720, 1280, 720, 0.0f, 720.0f},
        {1280.0, 720.0, 1280, 720, 1280, 720, 1280.0f, 0.0f},
        {100.0, 20.0, 1280, 720, 1280, 720, 100.0f, 700.0f},
        {640.5, 360.25, 1280, 720, 1280, 720, 640.5f, 359.75f},
        // A high-density display: twice the pixels of the window's units.
        {100.0, 20.0, 640, 360, 1280, 720, 200.0f, 680.0f},
        // Unequal scales (a framebuffer rounded on one side only).
        {50.0, 50.0, 100, 100, 150, 200, 75.0f, 100.0f},
        // Outside the window (dragging past the edge) stays linear.
        {-10.0, 730.0, 1280, 720, 1280, 720, -10.0f, -10.0f},
        // A minimised window reports nothing to scale by.
        {5.0, 5.0, 0, 0, 0, 0, 5.0f, -5.0f},
    };
    for (const Case& c : cases) {
        const Vector2 p =
            WindowCoordinates::CursorToScreen(c.x, c.y, c.windowW, c.windowH, c.framebufferW, c.framebufferH);
        EXPECT_FLOAT_EQ(p.x, c.screenX) << "cursor " << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p.y, c.screenY) << "cursor " << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace engine
