#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/DeviceFrame.h"
#include "platform/input/GamepadAxis.h"
#include "platform/input/InputManager.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

// The input devices of one engine. Backends (window, browser, test scripts) feed the raw state
// as events arrive; InputUpdate, which the engine calls once per frame before the per-frame
// steps, takes a snapshot of it, so every query within a frame sees the same state and a key's
// down or up edge lasts exactly one frame. A key pressed and released between two frames still
// reads down in one frame and up in the next.
//
// The named axes and buttons of the input configuration are evaluated right after the snapshot,
// from the built-in bindings until another configuration is set.
class InputDevice : public EngineSystem {
public:
    explicit InputDevice(Engine& engine);

    // Feeding (between frames or from anywhere in a frame; seen from the next InputUpdate on).
    void SetKey(KeyCode key, bool down);
    // 0 left, 1 right, 2 middle.
    void SetMouseButton(int button, bool down);
    // Screen pixels, origin at the bottom left, y up. The movement since the last frame
    // accumulates into the pointer delta.
    void SetPointer(Vector2 position);
    // Relative movement without a position change (a captured cursor).
    void MovePointer(Vector2 movement);
    // Where the pointer is now, without counting the jump as movement: a cursor handed back
    // after a capture reappears where it was taken.
    void PlacePointer(Vector2 position);
    // The game asks for the pointer to be captured (hidden and held, reporting movement only)
    // while it steers by mouse, and for it back in menus and on pause. Backends honour it as
    // their platform allows (the window's disabled cursor, the browser's pointer lock) and
    // report movement through MovePointer meanwhile; headless, the request is simply kept.
    void RequestPointerCapture(bool capture) { _captureRequested = capture; }
    bool pointerCaptureRequested() const { return _captureRequested; }
    void SetGamepadAxis(GamepadAxis axis, float value);
    void BeginTouch(int fingerId, Vector2 position);
    void MoveTouch(int fingerId, Vector2 position);
    void EndTouch(int fingerId);
    void CancelTouch(int fingerId);
    // The whole list of fingers now on the screen: new ones begin, missing ones end.
    void SetTouches(const std::vector<TouchContact>& contacts);
    // In units of g, device coordinates: held upright in portrait, gravity reads (0, -1, 0).
    void SetAcceleration(Vector3 acceleration);
    // Releases every key, button and finger (the window lost focus).
    void ReleaseAll();

    void InputUpdate() override;

    // The snapshot of the current frame, as a recording keeps it.
    DeviceFrame CurrentFrame() const;
    // A recorded frame to be the next snapshot instead of what the devices report; the devices
    // go on being read (see the Live queries) but reach the game only once playback ends.
    // The frame must live until the next InputUpdate; null ends playback.
    void PlayFrame(const DeviceFrame* frame) { _playback = frame; }
    bool playingBack() const { return _playback != nullptr; }
    // What the player does now, whatever the snapshot says: a watched recording's own controls.
    bool LiveKey(KeyCode key) const;
    Vector2 livePointer() const { return _pendingPointer; }

    // State of the current frame.
    bool GetKey(KeyCode key) const { return Key(key).held; }
    bool GetKeyDown(KeyCode key) const { return Key(key).down; }
    bool GetKeyUp(KeyCode key) const { return Key(key).up; }
    bool anyKey() const;
    bool anyKeyDown() const;
    Vector2 pointerPosition() const { return _pointerPosition; }
    Vector2 pointerDelta() const { return _pointerDelta; }
    float GetGamepadAxis(GamepadAxis axis) const;
    int touchCount() const { return static_cast<int>(_touches.size()); }
    const std::vector<Touch>& touches() const { return _touches; }
    Vector3 acceleration() const { return _acceleration; }
    bool isMobilePlatform() const { return _engine->isMobilePlatform; }

    InputManager& namedInputs() { return _named; }
    // Loads the bindings from a file (falling back to the built-in ones, see InputConfig::Load).
    void LoadConfig(const std::string& path) { _named.SetConfig(InputConfig::Load(path)); }
    void SetConfig(InputConfig config) { _named.SetConfig(std::move(config)); }

private:
    struct KeyState {
        bool physical = false;           // as the backend last reported it
        bool pressedSinceLatch = false;  // a press arrived since the last snapshot
        bool releaseNext = false;        // pressed and released between frames: report the release next
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct Contact {
        int fingerId;
        Vector2 position;
        Vector2 reportedPosition;
        bool reported = false;  // has appeared in a snapshot
        bool lifted = false;
        bool canceled = false;
        bool finished = false;  // its last phase has been reported
    };

    const KeyState& Key(KeyCode key) const;
    Contact* FindContact(int fingerId);
    void LiftTouch(int fingerId, bool canceled);
    void LatchTouches();
    void LatchPlayback(const DeviceFrame& frame);

    Engine* _engine;
    std::array<KeyState, kKeyCodeCount> _keys{};
    Vector2 _pendingPointer;
    bool _pointerKnown = false;
    Vector2 _pendingMovement;
    std::array<float, kGamepadAxisCount> _pendingAxes{};
    Vector3 _pendingAcceleration;
    std::vector<Contact> _contacts;
    bool _captureRequested = false;
    const DeviceFrame* _playback = nullptr;

    Vector2 _pointerPosition;
    Vector2 _pointerDelta;
    std::array<float, kGamepadAxisCount> _axes{};
    Vector3 _acceleration;
    std::vector<Touch> _touches;

    InputManager _named;
};

}  // namespace engine
