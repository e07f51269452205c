// The window carries out the game's request for the pointer: a disabled (captured) cursor while
// it is asked for, the normal one again after. Needs a display (run under xvfb-run); skipped
// without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/backend/glfw/GlfwWindow.h"
#include "platform/core/Engine.h"
#include "platform/input/InputDevice.h"

namespace engine {
namespace {

TEST(GlfwCursorCaptureTest, TheCursorIsCapturedWhileTheGameAsksAndFreedAfter) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    Engine engine;
    std::string error;
    auto window = GlfwWindow::Open(engine, GlfwWindow::Settings{}, error);
    if (!window) GTEST_SKIP() << error;
    GLFWwindow* handle = glfwGetCurrentContext();
    ASSERT_NE(handle, nullptr);
    auto& input = engine.System<InputDevice>();
    const auto mode = [&] { return glfwGetInputMode(handle, GLFW_CURSOR); };

    window->PollEvents();
    // Only a window with the keyboard's focus takes the cursor.
    if (!window->focused()) GTEST_SKIP() << "the window did not get the focus";
    EXPECT_EQ(mode(), GLFW_CURSOR_NORMAL);
    input.RequestPointerCapture(true);
    window->PollEvents();
    EXPECT_EQ(mode(), GLFW_CURSOR_DISABLED);
    input.RequestPointerCapture(false);
    window->PollEvents();
    EXPECT_EQ(mode(), GLFW_CURSOR_NORMAL);
}

}  // namespace
}  // namespace engine
