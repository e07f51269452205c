#include "platform/backend/web/WebCanvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/backend/web/WebKeyMap.h"
#include "platform/core/Log.h"
#include "platform/core/WindowState.h"
#include "platform/input/InputDevice.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/TouchScreen.h"
#include "platform/ui/UISystem.h"

// Where the canvas is shown on the page (CSS pixels) and how many device pixels one CSS pixel
// has: left, top, width, height, ratio; then the safe area's insets in CSS pixels (left, right,
// top, bottom), which only CSS can read: the page holds an element padded by them.
// clang-format off
EM_JS(void, skyparcel_canvas_layout, (const char* selector, const char* safeArea, double* out), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var rect = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0, width: 0, height: 0};
    var base = out >> 3;
    HEAPF64[base] = rect.left;
    HEAPF64[base + 1] = rect.top;
    HEAPF64[base + 2] = rect.width;
    HEAPF64[base + 3] = rect.height;
    HEAPF64[base + 4] = window.devicePixelRatio || 1;
    var probe = document.querySelector(UTF8ToString(safeArea));
    var style = probe ? getComputedStyle(probe) : null;
    var inset = function(side) { return style ? parseFloat(style['padding' + side]) || 0 : 0; };
    HEAPF64[base + 5] = inset('Left');
    HEAPF64[base + 6] = inset('Right');
    HEAPF64[base + 7] = inset('Top');
    HEAPF64[base + 8] = inset('Bottom');
});

// How far the picture is turned from the device's natural orientation, in degrees counter-
// clockwise (90 when a phone is turned onto its left side for landscape).
EM_JS(int, skyparcel_screen_angle, (), {
    if (screen.orientation && typeof screen.orientation.angle === 'number') return screen.orientation.angle;
    return typeof window.orientation === 'number' ? window.orientation : 0;
});

// The context came back empty: every object the game had is gone. Their names are forgotten
// here, so the renderer's clean-up skips them instead of handing dead objects to the new context.
EM_JS(void, skyparcel_forget_gl_objects, (), {
    ['buffers', 'programs', 'framebuffers', 'renderbuffers', 'textures', 'shaders', 'vaos', 'queries',
     'samplers', 'syncs'].forEach(function(table) {
        var names = GL[table];
        if (names) for (var i = 0; i < names.length; ++i) names[i] = null;
    });
});

// Into out (size bytes, always ended); empty where the browser does not tell.
EM_JS(void, skyparcel_unmasked_renderer, (char* out, int size), {
    var gl = GL.currentContext ? GL.currentContext.GLctx : null;
    var info = gl ? gl.getExtension('WEBGL_debug_renderer_info') : null;
    var name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : "";
    stringToUTF8(typeof name === "string" ? name : "", out, size);
});

EM_JS(int, skyparcel_has_touch_screen, (), {
    return (navigator.maxTouchPoints > 0 || 'ontouchstart' in window) ? 1 : 0;
});
// clang-format on

namespace engine {
namespace {

constexpr int kLeftMousePointer = -1;
// Lifted away from every widget, so a press that ends here ends without a click.
const Vector2 kNowhere(-1.0e6f, -1.0e6f);
constexpr double kStandardGravity = 9.80665;

}  // namespace

std::unique_ptr<WebCanvas> WebCanvas::Open(Engine& engine, const Settings& settings, std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The renderer draws off-screen with its own multisampling and copies the finished frame
    // here, or draws a frame that needs no later pass straight here (hence the depth buffer); a
    // multisampled or alpha canvas would fail or blend with the page.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    // Enabling every extension the browser has costs 40-50 ms of the start; the renderer needs
    // none of them, and the one it can use is enabled below.
    attributes.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(settings.selector.c_str(), &attributes);
    if (context <= 0) {
        error = "this browser has no WebGL 2 (error " + std::to_string(context) + ")";
        return nullptr;
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        emscripten_webgl_destroy_context(context);
        error = "the WebGL 2 context could not be made current";
        return nullptr;
    }
    // Where the browser has it, the renderer's programs compile side by side on its threads.
    emscripten_webgl_enable_extension(context, "KHR_parallel_shader_compile");
    std::unique_ptr<WebCanvas> canvas(new WebCanvas(engine, settings, context));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    char underlying[256] = {};
    skyparcel_unmasked_renderer(underlying, static_cast<int>(sizeof underlying));
    canvas->_underlyingRenderer = underlying;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Info(std::string(version ? version : "WebGL ?") + " on " +
              (underlying[0] != '\0' ? underlying
               : renderer            ? renderer
                                     : "?"));
    return canvas;
}

WebCanvas::WebCanvas(Engine& engine, const Settings& settings, int context)
    : _engine(engine),
      _input(engine.System<InputDevice>()),
      _ui(engine.System<UISystem>()),
      _touchScreen(_input, _ui),
      _settings(settings),
      _context(context),
      _pixelRatioCap(
          std::min(settings.maxPixelRatio, RenderQuality::Rung(settings.quality.firstRung).pixelRatioCap)),
      _quality(settings.quality) {
    _hasTouch = HasTouchScreen();
    const char* canvas = _settings.selector.c_str();
    // Keys go to the whole page: the canvas itself rarely has the keyboard focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(canvas, this, EM_TRUE, OnMouse);
    // A button let go outside the canvas must still end the press.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_devicemotion_callback(this, EM_TRUE, OnMotion);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlur);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE,
                                              OnPointerLockChange);
    emscripten_set_pointerlockerror_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE,
                                             OnPointerLockError);
    emscripten_set_webglcontextlost_callback(canvas, this, EM_TRUE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(canvas, this, EM_TRUE, OnContextRestored);
    _gamepadSupported = emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS;
    UpdateSize();
}

WebCanvas::~WebCanvas() {
    // The engine may be gone already: no later event may reach it.
    emscripten_html5_remove_all_event_listeners();
    emscripten_webgl_destroy_context(_context);
}

bool WebCanvas::HasTouchScreen() {
    return skyparcel_has_touch_screen() != 0;
}

void WebCanvas::BeginFrame() {
    FollowFrameTime();
    UpdateSize();
    PollGamepad();
    FollowCaptureRequest();
}

void WebCanvas::FollowCaptureRequest() {
    const bool wanted = _input.pointerCaptureRequested();
    if (wanted && !_locked && !_lockAsked) {
        // Browsers lock the pointer only inside the handler of a press: deferred, the request
        // runs at the player's next key or button (the click or key that resumed the game).
        const EMSCRIPTEN_RESULT result = emscripten_request_pointerlock(_settings.selector.c_str(), EM_TRUE);
        _lockAsked = result == EMSCRIPTEN_RESULT_SUCCESS || result == EMSCRIPTEN_RESULT_DEFERRED;
    } else if (!wanted && _locked) {
        emscripten_exit_pointerlock();
    }
}

int WebCanvas::OnPointerLockChange(int /*type*/, const EmscriptenPointerlockChangeEvent* event,
                                   void* userData) {
    auto& self = *static_cast<WebCanvas*>(userData);
    const bool wasLocked = self._locked;
    self._locked = event->isActive != 0;
    self._lockAsked = false;
    if (!self._locked) self._placeNextPointer = true;
    if (self._locked && !self._input.pointerCaptureRequested()) {
        // A deferred request ran after the game had stopped asking.
        emscripten_exit_pointerlock();
        return EM_FALSE;
    }
    if (self._locked && self._leftPointerDown) {
        self._leftPointerDown = false;
        self._ui.PointerUp(kLeftMousePointer, kNowhere);
    }
    // The browser itself ends the lock on Escape and keeps that key from the page: the game
    // hears the Escape it would have had, and pauses as for any other.
    if (wasLocked && !self._locked && self._input.pointerCaptureRequested() &&
        emscripten_get_now() - self._lastEscapeAt > 250.0) {
        self._input.SetKey(KeyCode::Escape, true);
        self._input.SetKey(KeyCode::Escape, false);
    }
    return EM_FALSE;
}

int WebCanvas::OnPointerLockError(int /*type*/, const void* /*reserved*/, void* userData) {
    static_cast<WebCanvas*>(userData)->_lockAsked = false;
    return EM_FALSE;
}

void WebCanvas::FollowFrameTime() {
    const double now = emscripten_get_now();
    // A rung the player chose holds the picture there; -1 hands it back to the governor.
    if (const int chosen = _engine.System<WindowState>().qualityRung; chosen != _chosenRung) {
        _chosenRung = chosen;
        _quality.Pin(chosen);
    }
    if (_lastFrameAt > 0.0) _quality.OnFrame(now, now - _lastFrameAt);
    _lastFrameAt = now;
    ApplyQuality();
}

void WebCanvas::PinQuality(int rung) {
    _quality.Pin(rung);
    ApplyQuality();
}

void WebCanvas::SetBestQualityRung(int rung) {
    _quality.SetBestRung(rung);
    ApplyQuality();
}

void WebCanvas::ApplyQuality() {
    const int rung = _quality.rung();
    if (rung == _appliedRung) return;
    auto* renderer = _engine.FindSystem<GlRenderer>();
    if (!renderer) return;
    const RenderQuality quality = RenderQuality::Rung(rung);
    const double cap = std::min(_settings.maxPixelRatio, quality.pixelRatioCap);
    // The canvas's own pixels are the UI's too: not while a finger is held, as its widget
    // would then be under another pixel.
    if (cap != _pixelRatioCap && (!_fingers.empty() || _leftPointerDown)) return;
    renderer->SetQuality(quality);
    _pixelRatioCap = cap;
    if (_appliedRung >= 0)
        Log::Info("render quality: " + RenderQuality::Describe(rung, renderer->softwareGl()));
    _appliedRung = rung;
}

void WebCanvas::UpdateSize() {
    double layout[9] = {};
    skyparcel_canvas_layout(_settings.selector.c_str(), _settings.safeAreaSelector.c_str(), layout);
    _left = layout[0];
    _top = layout[1];
    _cssWidth = layout[2];
    _cssHeight = layout[3];
    const double ratio = std::clamp(layout[4], 0.5, _pixelRatioCap);
    const int width = static_cast<int>(std::lround(_cssWidth * ratio));
    const int height = static_cast<int>(std::lround(_cssHeight * ratio));
    // A hidden canvas has no pixels; the last real size stays until it is shown again.
    if (width <= 0 || height <= 0) return;
    if (_hasTouch) {
        const double pixelsPerCss = width / _cssWidth;
        _ui.SetReadableMinimums(static_cast<float>(_settings.minimumTouchSize * pixelsPerCss),
                                static_cast<float>(_settings.minimumTextSize * pixelsPerCss));
    }
    // The canvas covers the page, so the page's insets are the canvas's too.
    const std::array<float, 4> insets = {static_cast<float>(layout[5] * width / _cssWidth),
                                         static_cast<float>(layout[6] * width / _cssWidth),
                                         static_cast<float>(layout[7] * height / _cssHeight),
                                         static_cast<float>(layout[8] * height / _cssHeight)};
    if (width == _width && height == _height && insets == _insets) return;
    if (width != _width || height != _height) {
        _width = width;
        _height = height;
        emscripten_set_canvas_element_size(_settings.selector.c_str(), _width, _height);
        _ui.SetScreenSize(_width, _height);
        if (auto* renderer = _engine.FindSystem<GlRenderer>()) renderer->SetViewport(_width, _height);
    }
    _insets = insets;
    _ui.SetSafeAreaInsets(_insets[0], _insets[1], _insets[2], _insets[3]);
}

Vector2 WebCanvas::ToScreen(double cssX, double cssY) const {
    // Page coordinates run down from the top left; the engine's screen runs up from the bottom.
    const double scaleX = _cssWidth > 0.0 ? _width / _cssWidth : 1.0;
    const double scaleY = _cssHeight > 0.0 ? _height / _cssHeight : 1.0;
    return {static_cast<float>((cssX - _left) * scaleX),
            static_cast<float>(_height - (cssY - _top) * scaleY)};
}

int WebCanvas::FingerFor(long identifier, bool create) {
    if (auto found = _fingers.find(identifier); found != _fingers.end()) return found->second;
    if (!create) return -1;
    // The lowest number no finger holds, like the touch lists of phones.
    int finger = 0;
    while (std::any_of(_fingers.begin(), _fingers.end(), [&](const auto& f) { return f.second == finger; }))
        ++finger;
    _fingers.emplace(identifier, finger);
    return finger;
}

int WebCanvas::OnKey(int type, const EmscriptenKeyboardEvent* event, void* userData) {
    auto& self = *static_cast<WebCanvas*>(userData);
    const auto code = WebKeyMap::Key(event->code);
    if (!code) return EM_FALSE;
    if (*code == KeyCode::Escape) self._lastEscapeAt = emscripten_get_now();
    // The engine reads held keys, not typed ones.
    if (!event->repeat) self._input.SetKey(*code, type == EMSCRIPTEN_EVENT_KEYDOWN);
    // Arrows and space would scroll the page; the function keys stay the browser's (reload,
    // full screen, developer tools).
    const bool functionKey = *code >= KeyCode::F1 && *code <= KeyCode::F12;
    return functionKey ? EM_FALSE : EM_TRUE;
}

int WebCanvas::OnMouse(int type, const EmscriptenMouseEvent* event, void* userData) {
    auto& self = *static_cast<WebCanvas*>(userData);
    static constexpr int kEngineButton[] = {0, 2, 1};
    if (self._locked) {
        // A locked pointer stays put: only its movement counts, and no widget hears it.
        if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            const double scaleX = self._cssWidth > 0.0 ? self._width / self._cssWidth : 1.0;
            const double scaleY = self._cssHeight > 0.0 ? self._height / self._cssHeight : 1.0;
            self._input.MovePointer(Vector2(static_cast<float>(event->movementX * scaleX),
                                            static_cast<float>(-event->movementY * scaleY)));
        } else if (event->button <= 2) {
            self._input.SetMouseButton(kEngineButton[event->button], type == EMSCRIPTEN_EVENT_MOUSEDOWN);
        }
        return EM_TRUE;
    }
    const Vector2 position = self.ToScreen(event->clientX, event->clientY);
    if (self._placeNextPointer) {
        self._placeNextPointer = false;
        self._input.PlacePointer(position);
    } else {
        self._input.SetPointer(position);
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        self._ui.PointerMove(kLeftMousePointer, position);
        return EM_TRUE;
    }
    // The page numbers left, middle, right; the engine left, right, middle.
    if (event->button > 2) return EM_FALSE;
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    self._input.SetMouseButton(kEngineButton[event->button], down);
    if (event->button != 0) return EM_TRUE;
    if (down && !self._leftPointerDown) {
        self._leftPointerDown = true;
        self._ui.PointerDown(kLeftMousePointer, position);
    } else if (!down && self._leftPointerDown) {
        self._leftPointerDown = false;
        self._ui.PointerUp(kLeftMousePointer, position);
    }
    return EM_TRUE;
}

int WebCanvas::OnTouch(int type, const EmscriptenTouchEvent* event, void* userData) {
    auto& self = *static_cast<WebCanvas*>(userData);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (!point.isChanged) continue;
        const Vector2 position =
            self.ToScreen(static_cast<double>(point.clientX), static_cast<double>(point.clientY));
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            self._touchScreen.Down(self.FingerFor(point.identifier, true), position);
            continue;
        }
        const int finger = self.FingerFor(point.identifier, false);
        if (finger < 0) continue;  // began before the game listened
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            self._touchScreen.Move(finger, position);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
            self._touchScreen.Up(finger, position);
            self._fingers.erase(point.identifier);
        } else {
            self._touchScreen.Cancel(finger);
            self._fingers.erase(point.identifier);
        }
    }
    // Handled here, so the browser neither scrolls, zooms nor makes mouse clicks of them.
    return EM_TRUE;
}

int WebCanvas::OnMotion(int /*type*/, const EmscriptenDeviceMotionEvent* event, void* userData) {
    auto& self = *static_cast<WebCanvas*>(userData);
    // The event's supportedFields is never filled in by this Emscripten (it reads 0 whatever the
    // browser sends), so a missing reading is told by its values: the page writes them as NaN.
    if (!std::isfinite(event->accelerationIncludingGravityX) ||
        !std::isfinite(event->accelerationIncludingGravityY) ||
        !std::isfinite(event->accelerationIncludingGravityZ))
        return EM_FALSE;
    // The browser reports the force holding the device up, in m/s²: upright in portrait it reads
    // +9.8 on y. The engine wants the pull of gravity in g, which reads -1 there.
    const double x = -event->accelerationIncludingGravityX / kStandardGravity;
    const double y = -event->accelerationIncludingGravityY / kStandardGravity;
    const double z = -event->accelerationIncludingGravityZ / kStandardGravity;
    // The browser reports in the device's own axes whichever way the picture is turned; the
    // game wants them along the picture (x to its right, y to its top), or a phone held upright
    // in landscape would read as tilted a quarter turn.
    const double angle = skyparcel_screen_angle() * 3.14159265358979 / 180.0;
    const double c = std::cos(angle), s = std::sin(angle);
    self._input.SetAcceleration(
        Vector3(static_cast<float>(x * c - y * s), static_cast<float>(x * s + y * c), static_cast<float>(z)));
    return EM_FALSE;
}

int WebCanvas::OnBlur(int /*type*/, const EmscriptenFocusEvent* /*event*/, void* userData) {
    // Releases happening in another window or tab never reach this page: without this, a key
    // held while switching away would stay down for good.
    auto& self = *static_cast<WebCanvas*>(userData);
    self.ReleaseEverything();
    // Another window, a call or another app has the player's eyes.
    self._engine.System<WindowState>().ReportLookedAway();
    return EM_FALSE;
}

int WebCanvas::OnVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* userData) {
    if (!event->hidden) return EM_FALSE;
    auto& self = *static_cast<WebCanvas*>(userData);
    self.ReleaseEverything();
    self._engine.System<WindowState>().ReportLookedAway();
    return EM_FALSE;
}

bool WebCanvas::contextLost() const {
    return _contextLost || emscripten_is_webgl_context_lost(_context);
}

int WebCanvas::OnContextLost(int /*type*/, const void* /*reserved*/, void* userData) {
    auto& self = *static_cast<WebCanvas*>(userData);
    self._contextLost = true;
    Log::Warning("the WebGL context was lost; waiting for the browser to restore it");
    // Handled: without that the browser never offers the context back.
    return EM_TRUE;
}

int WebCanvas::OnContextRestored(int /*type*/, const void* /*reserved*/, void* userData) {
    auto& self = *static_cast<WebCanvas*>(userData);
    self._contextLost = false;
    skyparcel_forget_gl_objects();
    auto* renderer = self._engine.FindSystem<GlRenderer>();
    if (renderer && renderer->RecreateGpuResources()) Log::Info("the WebGL context was restored");
    return EM_TRUE;
}

void WebCanvas::ReleaseEverything() {
    _input.ReleaseAll();
    _gamepadButtons.fill(false);
    if (_leftPointerDown) {
        _leftPointerDown = false;
        _ui.PointerUp(kLeftMousePointer, kNowhere);
    }
    for (const auto& [identifier, finger] : _fingers) _ui.PointerUp(finger, kNowhere);
    _fingers.clear();
}

void WebCanvas::PollGamepad() {
    if (!_gamepadSupported || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    EmscriptenGamepadEvent state;
    bool found = false;
    const int count = emscripten_get_num_gamepads();
    for (int index = 0; index < count && !found; ++index) {
        found = emscripten_get_gamepad_status(index, &state) == EMSCRIPTEN_RESULT_SUCCESS &&
                state.connected && std::strcmp(state.mapping, "standard") == 0;
    }
    if (!found) {
        if (_gamepadConnected) ReleaseGamepad();
        return;
    }
    _gamepadConnected = true;
    for (int button = 0; button < static_cast<int>(_gamepadButtons.size()); ++button) {
        const bool down = button < state.numButtons && state.digitalButton[button];
        auto& last = _gamepadButtons[static_cast<size_t>(button)];
        if (down == last) continue;
        last = down;
        if (auto code = WebKeyMap::GamepadButton(button)) _input.SetKey(*code, down);
    }
    for (int axis = 0; axis < state.numAxes; ++axis) {
        if (auto mapped = WebKeyMap::GamepadStickAxis(axis))
            _input.SetGamepadAxis(*mapped, WebKeyMap::GamepadStickValue(axis, state.axis[axis]));
    }
    auto trigger = [&](int button) {
        return button < state.numButtons
                   ? static_cast<float>(std::clamp(state.analogButton[button], 0.0, 1.0))
                   : 0.0f;
    };
    _input.SetGamepadAxis(GamepadAxis::LeftTrigger, trigger(WebKeyMap::kLeftTriggerButton));
    _input.SetGamepadAxis(GamepadAxis::RightTrigger, trigger(WebKeyMap::kRightTriggerButton));
}

void WebCanvas::ReleaseGamepad() {
    _gamepadConnected = false;
    for (int button = 0; button < static_cast<int>(_gamepadButtons.size()); ++button) {
        auto& last = _gamepadButtons[static_cast<size_t>(button)];
        if (!last) continue;
        last = false;
        if (auto code = WebKeyMap::GamepadButton(button)) _input.SetKey(*code, false);
    }
    for (int axis = 0; axis < kGamepadAxisCount; ++axis)
        _input.SetGamepadAxis(static_cast<GamepadAxis>(axis), 0.0f);
}

}  // namespace engine
