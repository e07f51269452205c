// The desktop window follows the game's full-screen request and tells the game when the player
// looks away (another window takes the focus). Needs a display (run under xvfb-run); skipped
// without one, and where the display does not move the focus.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/backend/glfw/GlfwWindow.h"
#include "platform/core/Engine.h"
#include "platform/core/WindowState.h"

namespace engine {
namespace {

// Polls for a while until the condition holds: the display server answers in its own time.
template <class F>
bool PollUntil(GlfwWindow& window, F&& condition) {
    for (int i = 0; i < 100 && !condition(); ++i) {
        window.PollEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

TEST(GlfwWindowStateTest, FullScreenOnRequestAndBackToTheWindow) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    Engine engine;
    std::string error;
    auto window = GlfwWindow::Open(engine, GlfwWindow::Settings{}, error);
    if (!window) GTEST_SKIP() << error;
    GLFWwindow* handle = glfwGetCurrentContext();
    auto& state = engine.System<WindowState>();
    EXPECT_TRUE(state.hasWindowModes);
    state.fullScreen = true;
    window->PollEvents();
    EXPECT_NE(glfwGetWindowMonitor(handle), nullptr);
    state.fullScreen = false;
    window->PollEvents();
    EXPECT_EQ(glfwGetWindowMonitor(handle), nullptr);
    int width = 0, height = 0;
    EXPECT_TRUE(PollUntil(*window,
                          [&] {
                              glfwGetWindowSize(handle, &width, &height);
                              return width == 1280 && height == 720;
                          }))
        << width << "x" << height;
}

TEST(GlfwWindowStateTest, AnotherWindowTakingTheFocusIsALookAway) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    Engine engine;
    std::string error;
    auto window = GlfwWindow::Open(engine, GlfwWindow::Settings{}, error);
    if (!window) GTEST_SKIP() << error;
    if (!PollUntil(*window, [&] { return window->focused(); })) GTEST_SKIP() << "the window got no focus";
    auto& state = engine.System<WindowState>();
    const int before = state.lookAwayCount();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
    GLFWwindow* other = glfwCreateWindow(200, 200, "other", nullptr, nullptr);
    glfwDefaultWindowHints();
    ASSERT_NE(other, nullptr);
    glfwFocusWindow(other);
    const bool lost = PollUntil(*window, [&] { return !window->focused(); });
    glfwDestroyWindow(other);
    if (!lost) GTEST_SKIP() << "the display did not move the focus";
    // A new window may take the focus as it opens and again when focused: one look-away or two,
    // which the pause answers alike.
    EXPECT_GT(state.lookAwayCount(), before);
}

}  // namespace
}  // namespace engine
