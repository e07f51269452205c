#include "platform/backend/glfw/GlfwWindow.h"

#include <epoxy/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/backend/glfw/GlfwKeyMap.h"
#include "platform/backend/glfw/WindowCoordinates.h"
#include "platform/core/Log.h"
#include "platform/core/WindowState.h"
#include "platform/input/InputDevice.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/UISystem.h"

namespace engine {
namespace {

constexpr int kLeftMousePointer = -1;
static_assert(GLFW_GAMEPAD_BUTTON_LAST + 1 == 15, "one remembered state per gamepad button");

void LogGlfwError(int code, const char* description) {
    Log::Error("GLFW error " + std::to_string(code) + ": " +
               (description ? description : "(no description)"));
}

// While the EGL context is tried: a refusal there only sends the window to GLX.
void NoteEglRefusal(int code, const char* description) {
    Log::Info("GLFW: no EGL context (" + std::to_string(code) + ": " +
              (description ? description : "no description") + "), opening with GLX");
}

}  // namespace

std::unique_ptr<GlfwWindow> GlfwWindow::Open(Engine& engine, const Settings& settings, std::string& error) {
    glfwSetErrorCallback(LogGlfwError);
    if (!glfwInit()) {
        error = "GLFW could not start (is there a display?)";
        return nullptr;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    // The renderer draws off-screen with its own multisampling and copies the result here.
    glfwWindowHint(GLFW_SAMPLES, 0);
    // EGL first: Mesa opens its context there in about two thirds of GLX's time (with GLX, the
    // request is matched against every configuration the server offers, one query at a time).
    // A system without EGL for this display gets the window through GLX.
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwSetErrorCallback(NoteEglRefusal);
    GLFWwindow* window =
        glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), nullptr, nullptr);
    glfwSetErrorCallback(LogGlfwError);
    if (!window) {
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
        window = glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), nullptr, nullptr);
    }
    if (!window) {
        glfwTerminate();
        error = "no window with an OpenGL 3.3 core context could be made";
        return nullptr;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(settings.vsync ? 1 : 0);

    std::unique_ptr<GlfwWindow> result(new GlfwWindow(engine, window));
    result->_vSync = settings.vsync;
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool egl = glfwGetWindowAttrib(window, GLFW_CONTEXT_CREATION_API) == GLFW_EGL_CONTEXT_API;
    Log::Info(std::string("OpenGL ") + (version ? version : "?") + " on " + (renderer ? renderer : "?") +
              (egl ? " through EGL" : " through GLX"));
    return result;
}

GlfwWindow::GlfwWindow(Engine& engine, GLFWwindow* window)
    : _engine(engine),
      _input(engine.System<InputDevice>()),
      _ui(engine.System<UISystem>()),
      _state(engine.System<WindowState>()),
      _window(window) {
    _state.hasWindowModes = true;
    glfwSetWindowUserPointer(_window, this);
    glfwSetKeyCallback(_window, OnKey);
    glfwSetMouseButtonCallback(_window, OnMouseButton);
    glfwSetCursorPosCallback(_window, OnCursorPos);
    glfwSetWindowFocusCallback(_window, OnFocus);
    glfwSetWindowIconifyCallback(_window, OnIconify);
    glfwSetWindowCloseCallback(_window, OnClose);
    glfwSetFramebufferSizeCallback(_window, OnFramebufferSize);
    glfwSetWindowSizeCallback(_window, OnWindowSize);
    glfwGetWindowSize(_window, &_windowWidth, &_windowHeight);
    glfwGetFramebufferSize(_window, &_framebufferWidth, &_framebufferHeight);
    _focused = glfwGetWindowAttrib(_window, GLFW_FOCUSED) == GLFW_TRUE;
    double x = 0.0, y = 0.0;
    glfwGetCursorPos(_window, &x, &y);
    _lastPointer = CursorOnScreen(x, y);
    ApplyFramebufferSize();
}

GlfwWindow::~GlfwWindow() {
    // The engine may be gone already: no event of the closing window may reach it.
    glfwSetWindowUserPointer(_window, nullptr);
    glfwSetKeyCallback(_window, nullptr);
    glfwSetMouseButtonCallback(_window, nullptr);
    glfwSetCursorPosCallback(_window, nullptr);
    glfwSetWindowFocusCallback(_window, nullptr);
    glfwSetWindowIconifyCallback(_window, nullptr);
    glfwSetWindowCloseCallback(_window, nullptr);
    glfwSetFramebufferSizeCallback(_window, nullptr);
    glfwSetWindowSizeCallback(_window, nullptr);
    glfwDestroyWindow(_window);
    glfwTerminate();
}

GlfwWindow& GlfwWindow::From(GLFWwindow* window) {
    return *static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window));
}

void GlfwWindow::PollEvents() {
    FollowWindowRequests();
    FollowCaptureRequest();
    glfwPollEvents();
    PollGamepad();
}

void GlfwWindow::FollowCaptureRequest() {
    // Someone else's window has the player's attention: the cursor is theirs.
    const bool capture = _input.pointerCaptureRequested() && _focused;
    if (capture == _captured) return;
    if (capture && _leftPointerDown) {
        // A press held into the capture ends without a click: the pointer leaves every widget.
        _leftPointerDown = false;
        _ui.PointerUp(kLeftMousePointer, Vector2(-1.0e6f, -1.0e6f));
    }
    _captured = capture;
    glfwSetInputMode(_window, GLFW_CURSOR, capture ? GLFW_CURSOR_DISABLED : GLFW_CURSOR_NORMAL);
    if (glfwRawMouseMotionSupported())
        glfwSetInputMode(_window, GLFW_RAW_MOUSE_MOTION, capture ? GLFW_TRUE : GLFW_FALSE);
    double x = 0.0, y = 0.0;
    glfwGetCursorPos(_window, &x, &y);
    _lastPointer = CursorOnScreen(x, y);
    // Handed back, the cursor reappears where it was taken: no movement for the pointer axes.
    _input.PlacePointer(_lastPointer);
    if (!capture) _ui.PointerMove(kLeftMousePointer, _lastPointer);
}

void GlfwWindow::FollowWindowRequests() {
    if (_state.vSync != _vSync) {
        _vSync = _state.vSync;
        glfwSwapInterval(_vSync ? 1 : 0);
    }
    if (_state.fullScreen == _fullScreen) return;
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (_state.fullScreen && !mode) {
        // No monitor to fill (a virtual display without one): the window stays as it is.
        Log::Warning("full screen is not available here; staying in a window");
        _state.fullScreen = false;
        return;
    }
    _fullScreen = _state.fullScreen;
    if (_fullScreen) {
        glfwGetWindowPos(_window, &_windowedX, &_windowedY);
        glfwGetWindowSize(_window, &_windowedWidth, &_windowedHeight);
        glfwSetWindowMonitor(_window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    } else {
        glfwSetWindowMonitor(_window, nullptr, _windowedX, _windowedY, _windowedWidth, _windowedHeight, 0);
    }
    // Changing monitors may reset the swap interval on some drivers.
    glfwSwapInterval(_vSync ? 1 : 0);
}

void GlfwWindow::SwapBuffers() {
    glfwSwapBuffers(_window);
}

bool GlfwWindow::closeRequested() const {
    return glfwWindowShouldClose(_window) == GLFW_TRUE;
}

void GlfwWindow::ApplyFramebufferSize() {
    // A minimised window has no pixels; the last real size stays until it comes back.
    if (_framebufferWidth <= 0 || _framebufferHeight <= 0) return;
    _ui.SetScreenSize(_framebufferWidth, _framebufferHeight);
    if (auto* renderer = _engine.FindSystem<GlRenderer>())
        renderer->SetViewport(_framebufferWidth, _framebufferHeight);
}

Vector2 GlfwWindow::CursorOnScreen(double x, double y) const {
    return WindowCoordinates::CursorToScreen(x, y, _windowWidth, _windowHeight, _framebufferWidth,
                                             _framebufferHeight);
}

void GlfwWindow::OnKey(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
    if (action == GLFW_REPEAT) return;  // the engine reads held keys, not typed ones
    if (auto code = GlfwKeyMap::Key(key)) From(window)._input.SetKey(*code, action == GLFW_PRESS);
}

void GlfwWindow::OnMouseButton(GLFWwindow* window, int button, int action, int /*mods*/) {
    GlfwWindow& self = From(window);
    const bool down = action == GLFW_PRESS;
    // GLFW numbers left, right and middle as the engine does.
    self._input.SetMouseButton(button, down);
    if (button != GLFW_MOUSE_BUTTON_LEFT || self._captured) return;
    double x = 0.0, y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    self._lastPointer = self.CursorOnScreen(x, y);
    self._input.SetPointer(self._lastPointer);
    if (down && !self._leftPointerDown) {
        self._leftPointerDown = true;
        self._ui.PointerDown(kLeftMousePointer, self._lastPointer);
    } else if (!down && self._leftPointerDown) {
        self._leftPointerDown = false;
        self._ui.PointerUp(kLeftMousePointer, self._lastPointer);
    }
}

void GlfwWindow::OnCursorPos(GLFWwindow* window, double x, double y) {
    GlfwWindow& self = From(window);
    if (self._captured) {
        const Vector2 at = self.CursorOnScreen(x, y);
        self._input.MovePointer(at - self._lastPointer);
        self._lastPointer = at;
        return;
    }
    self._lastPointer = self.CursorOnScreen(x, y);
    self._input.SetPointer(self._lastPointer);
    self._ui.PointerMove(kLeftMousePointer, self._lastPointer);
}

void GlfwWindow::OnFocus(GLFWwindow* window, int focused) {
    GlfwWindow& self = From(window);
    self._focused = focused == GLFW_TRUE;
    if (self._focused) return;
    self._state.ReportLookedAway();
    // Releases happening in another window never reach this one: without this, a key held
    // while switching away would stay down for good.
    self._input.ReleaseAll();
    self._gamepadButtons.fill(false);
    if (self._leftPointerDown) {
        // Lifted away from every widget, so the press ends without a click.
        self._leftPointerDown = false;
        self._ui.PointerUp(kLeftMousePointer, Vector2(-1.0e6f, -1.0e6f));
    }
}

void GlfwWindow::OnIconify(GLFWwindow* window, int iconified) {
    // Minimised without losing the focus first (a window manager's shortcut can do that).
    if (iconified == GLFW_TRUE) From(window)._state.ReportLookedAway();
}

void GlfwWindow::OnClose(GLFWwindow* window) {
    From(window)._engine.Quit();
}

void GlfwWindow::OnFramebufferSize(GLFWwindow* window, int width, int height) {
    GlfwWindow& self = From(window);
    self._framebufferWidth = width;
    self._framebufferHeight = height;
    // Some platforms report the framebuffer before the window's own new size.
    glfwGetWindowSize(window, &self._windowWidth, &self._windowHeight);
    self.ApplyFramebufferSize();
    // The screen's origin is the bottom edge, so a still cursor moves on screen when the height
    // changes; GLFW reports no cursor event for it.
    if (width > 0 && height > 0 && !self._captured) {
        double x = 0.0, y = 0.0;
        glfwGetCursorPos(window, &x, &y);
        self._lastPointer = self.CursorOnScreen(x, y);
        self._input.SetPointer(self._lastPointer);
        self._ui.PointerMove(kLeftMousePointer, self._lastPointer);
    }
}

void GlfwWindow::OnWindowSize(GLFWwindow* window, int width, int height) {
    GlfwWindow& self = From(window);
    self._windowWidth = width;
    self._windowHeight = height;
}

void GlfwWindow::PollGamepad() {
    // Someone else's window has the player's attention, and with it the gamepad.
    if (!_focused) {
        if (_gamepadConnected) ReleaseGamepad();
        return;
    }
    GLFWgamepadstate state;
    bool found = false;
    for (int joystick = GLFW_JOYSTICK_1; joystick <= GLFW_JOYSTICK_LAST && !found; ++joystick) {
        found = glfwJoystickIsGamepad(joystick) && glfwGetGamepadState(joystick, &state);
    }
    if (!found) {
        if (_gamepadConnected) ReleaseGamepad();
        return;
    }
    _gamepadConnected = true;
    for (int button = 0; button <= GLFW_GAMEPAD_BUTTON_LAST; ++button) {
        const bool down = state.buttons[button] == GLFW_PRESS;
        auto& last = _gamepadButtons[static_cast<size_t>(button)];
        if (down == last) continue;
        last = down;
        if (auto code = GlfwKeyMap::GamepadButton(button)) _input.SetKey(*code, down);
    }
    for (int axis = 0; axis <= GLFW_GAMEPAD_AXIS_LAST; ++axis) {
        if (auto mapped = GlfwKeyMap::GamepadAxisFor(axis)) {
            _input.SetGamepadAxis(*mapped, GlfwKeyMap::GamepadAxisValue(axis, state.axes[axis]));
        }
    }
}

void GlfwWindow::ReleaseGamepad() {
    _gamepadConnected = false;
    for (int button = 0; button <= GLFW_GAMEPAD_BUTTON_LAST; ++button) {
        auto& last = _gamepadButtons[static_cast<size_t>(button)];
        if (!last) continue;
        last = false;
        if (auto code = GlfwKeyMap::GamepadButton(button)) _input.SetKey(*code, false);
    }
    for (int axis = 0; axis < kGamepadAxisCount; ++axis)
        _input.SetGamepadAxis(static_cast<GamepadAxis>(axis), 0.0f);
}

}  // namespace engine
