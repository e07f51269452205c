#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/GamepadAxis.h"
#include "platform/math/Vector2.h"

struct GLFWwindow;

namespace engine {

class InputDevice;
class UISystem;
class WindowState;

// The desktop window with its OpenGL 3.3 core context, and the pump that turns its events into
// the engine's input: keys, mouse buttons and position (also routed to the UI as the mouse
// pointer), the first connected gamepad, focus and close. The screen size of the UI and of the
// renderer follows the framebuffer.
class GlfwWindow {
public:
    struct Settings {
        int width = 1280;
        int height = 720;
        std::string title = "skyparcel";
        bool vsync = true;
    };

    // Initialises GLFW, opens the window and makes its context current. Null with a reason in
    // error when there is no display or no GL 3.3 core context.
    static std::unique_ptr<GlfwWindow> Open(Engine& engine, const Settings& settings, std::string& error);
    ~GlfwWindow();
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    // Delivers the window's pending events, samples the gamepad and captures or frees the cursor
    // as the game asks (InputDevice::RequestPointerCapture).
    void PollEvents();
    void SwapBuffers();
    // The player closed the window (the engine was told to quit as well).
    bool closeRequested() const;

    int framebufferWidth() const { return _framebufferWidth; }
    int framebufferHeight() const { return _framebufferHeight; }
    bool focused() const { return _focused; }

    // Tells the UI and the renderer (if there is one yet) the framebuffer's size.
    void ApplyFramebufferSize();

private:
    GlfwWindow(Engine& engine, GLFWwindow* window);

    static GlfwWindow& From(GLFWwindow* window);
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnCursorPos(GLFWwindow* window, double x, double y);
    static void OnFocus(GLFWwindow* window, int focused);
    static void OnIconify(GLFWwindow* window, int iconified);
    static void OnClose(GLFWwindow* window);
    static void OnFramebufferSize(GLFWwindow* window, int width, int height);
    static void OnWindowSize(GLFWwindow* window, int width, int height);

    Vector2 CursorOnScreen(double x, double y) const;
    void PollGamepad();
    void ReleaseGamepad();
    void FollowCaptureRequest();
    // Full screen and vertical sync as the game asks for them (see WindowState).
    void FollowWindowRequests();

    Engine& _engine;
    InputDevice& _input;
    UISystem& _ui;
    WindowState& _state;
    GLFWwindow* _window;
    int _windowWidth = 0, _windowHeight = 0;
    int _framebufferWidth = 0, _framebufferHeight = 0;
    bool _focused = true;
    bool _fullScreen = false;
    bool _vSync = true;
    // Where the window was before it went full screen, to return there.
    int _windowedX = 0, _windowedY = 0, _windowedWidth = 1280, _windowedHeight = 720;
    bool _leftPointerDown = false;
    // The cursor is disabled: GLFW keeps it in the window and reports unbounded positions, of
    // which only the movement counts; the UI sees none of it.
    bool _captured = false;
    Vector2 _lastPointer;
    // Gamepad buttons as last reported, so only changes are fed.
    std::array<bool, 15> _gamepadButtons{};
    bool _gamepadConnected = false;
};

}  // namespace engine
