#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/math/Vector2.h"
#include "platform/render/RenderQuality.h"
#include "platform/ui/TouchScreen.h"

struct EmscriptenKeyboardEvent;
struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;
struct EmscriptenDeviceMotionEvent;
struct EmscriptenFocusEvent;
struct EmscriptenVisibilityChangeEvent;
struct EmscriptenPointerlockChangeEvent;

namespace engine {

class InputDevice;
class UISystem;

// The page's canvas with its WebGL 2 context, and the browser events that become the engine's
// input: keys, the mouse (the UI's pointer -1), fingers (the engine's touch list and UI pointers
// 0, 1, ... in the order they land, the lowest free number first), device motion (the
// acceleration), the first gamepad, focus and page visibility. The canvas is kept at the size
// it is shown at, in device pixels, so a resize or a turn of the phone redraws sharp. While the
// game asks for the pointer (InputDevice::RequestPointerCapture) the canvas takes the browser's
// pointer lock at the player's next press of a key or button, and the mouse then reports
// movement only.
class WebCanvas {
public:
    struct Settings {
        std::string selector = "#canvas";
        // Phones report up to 3 device pixels per CSS pixel; drawing every one of them costs
        // far more than it shows.
        double maxPixelRatio = 2.0;
        // Frames that keep running long step the picture down the quality ladder (multisampling,
        // soft shadows, glow, shadows, the scene's share of the canvas, then the canvas's own
        // pixels); frames that keep time climb back, on trial.
        QualityGovernor::Settings quality;
        // An element of the page padded by the safe area's insets.
        std::string safeAreaSelector = "#safe-area";
        // On a touch screen, in CSS pixels: no control smaller than a fingertip, no words
        // smaller than a phone held at arm's length can show.
        double minimumTouchSize = 44.0;
        double minimumTextSize = 16.0;
    };

    // Makes the WebGL 2 context current. Null with a reason in error when the browser has none.
    static std::unique_ptr<WebCanvas> Open(Engine& engine, const Settings& settings, std::string& error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Once per frame before the engine's step: follows the canvas's shown size, samples the
    // gamepad and asks for or gives up the pointer lock.
    void BeginFrame();

    int width() const { return _width; }
    int height() const { return _height; }
    // What draws under WebGL (for example Chromium's "ANGLE (Google, Vulkan 1.3.0 (SwiftShader
    // Device ...", a GPU's name, or empty where the browser keeps it to itself): WebGL's own
    // GL_RENDERER is always "WebKit WebGL".
    const std::string& underlyingRenderer() const { return _underlyingRenderer; }
    // The browser has a touch screen (phones, tablets): the game shows its touch controls.
    static bool HasTouchScreen();
    // The browser took the GPU context away; nothing can be drawn until it hands it back, and
    // then the renderer rebuilds what it had.
    // From the moment the browser takes the context, which is before its "lost" event arrives,
    // until the game has rebuilt its GPU resources after the "restored" one.
    bool contextLost() const;
    // The quality ladder's rung the picture is drawn at.
    int qualityRung() const { return _quality.rung(); }
    // Holds the picture on one rung (-1 lets the frames choose again): for benchmarks.
    void PinQuality(int rung);
    // The best rung the frames may climb to: see RenderQuality::BestRung.
    void SetBestQualityRung(int rung);

private:
    WebCanvas(Engine& engine, const Settings& settings, int context);

    void UpdateSize();
    void FollowFrameTime();
    void ApplyQuality();
    Vector2 ToScreen(double cssX, double cssY) const;
    void PollGamepad();
    void ReleaseGamepad();
    void FollowCaptureRequest();
    void ReleaseEverything();
    int FingerFor(long identifier, bool create);

    static int OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static int OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static int OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static int OnMotion(int type, const EmscriptenDeviceMotionEvent* event, void* self);
    static int OnBlur(int type, const EmscriptenFocusEvent* event, void* self);
    static int OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static int OnPointerLockChange(int type, const EmscriptenPointerlockChangeEvent* event, void* self);
    static int OnPointerLockError(int type, const void* reserved, void* self);
    static int OnContextLost(int type, const void* reserved, void* self);
    static int OnContextRestored(int type, const void* reserved, void* self);

    Engine& _engine;
    InputDevice& _input;
    UISystem& _ui;
    TouchScreen _touchScreen;
    Settings _settings;
    int _context;
    int _width = 0, _height = 0;
    std::array<float, 4> _insets{};  // left, right, top, bottom in canvas pixels
    bool _contextLost = false;
    bool _hasTouch = false;
    // Read from the browser once, when the context is made.
    std::string _underlyingRenderer;
    double _pixelRatioCap = 2.0;
    QualityGovernor _quality;
    int _chosenRung = -1;  // the player's fixed rung last applied (WindowState::qualityRung)
    int _appliedRung = -1;
    double _lastFrameAt = 0.0;  // milliseconds
    // Where the canvas sits on the page, in CSS pixels.
    double _left = 0.0, _top = 0.0, _cssWidth = 0.0, _cssHeight = 0.0;
    bool _leftPointerDown = false;
    bool _locked = false;            // the canvas holds the pointer lock
    bool _lockAsked = false;         // a request waits for the player's next press
    bool _placeNextPointer = false;  // the pointer is back from a lock: its first report is no move
    double _lastEscapeAt = -1.0e9;   // milliseconds
    // Browser touch identifiers (arbitrary numbers) to the engine's finger ids.
    std::map<long, int> _fingers;
    std::array<bool, 16> _gamepadButtons{};
    bool _gamepadConnected = false;
    bool _gamepadSupported = false;
};

}  // namespace engine
