/*
 * Turns raw device events, which may arrive at any moment, into one steady snapshot per frame. The
 * feeding methods write to pending state (physical key flags, pending pointer, axes, acceleration
 * and the contact list), while the per-frame queries read the latched copies. InputUpdate carries
 * the one over to the other and then has the named axes evaluated, in that order, because they
 * read the fresh snapshot. A frame given to PlayFrame stands in for the pending state during one
 * update.
 */
#include "platform/input/InputDevice.h"

#include <algorithm>

#include "platform/math/Mathf.h"

namespace engine {

// The game's start-up sets the bindings it read from the content; until then the built-in ones
// hold, so an engine never depends on the folder it was started from.
InputDevice::InputDevice(Engine& engine) : _engine(&engine), _named(InputConfig::Defaults()) {}

const InputDevice::KeyState& InputDevice::Key(KeyCode key) const {
    // Code 0 and codes outside the table share this all-false state, so the getters need no range
    // check of their own.
    static const KeyState kNone;
    const int index = static_cast<int>(key);
    return index > 0 && index < kKeyCodeCount ? _keys[static_cast<size_t>(index)] : kNone;
}

void InputDevice::SetKey(KeyCode key, bool down) {
    const int index = static_cast<int>(key);
    if (index <= 0 || index >= kKeyCodeCount) return;
    KeyState& k = _keys[static_cast<size_t>(index)];
    // Only a change from up to down counts, so repeated reports of a key already down make no new
    // press. The flag survives a release that comes before the next InputUpdate, which is how a
    // quick tap is still seen.
    if (down && !k.physical) k.pressedSinceLatch = true;
    k.physical = down;
}

void InputDevice::SetMouseButton(int button, bool down) {
    if (button < 0 || button > 2) return;
    // Relies on the three button codes following each other from Mouse0: button 2 becomes Mouse0 +
    // 2.
    SetKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button), down);
}

// Each report adds its distance from the one before, so several within a frame sum up: from a
// known (10, 10), reports of (14, 10) and (20, 10) leave a movement of (10, 0).
void InputDevice::SetPointer(Vector2 position) {
    // The first report only tells where the pointer is; counting it as movement would jerk the
    // pointer axes on the first frame.
    if (_pointerKnown) _pendingMovement += position - _pendingPointer;
    _pointerKnown = true;
    _pendingPointer = position;
}

void InputDevice::PlacePointer(Vector2 position) {
    // The next SetPointer measures from this position. Movement already pending is kept.
    _pointerKnown = true;
    _pendingPointer = position;
}

void InputDevice::MovePointer(Vector2 movement) {
    _pendingMovement += movement;
}

void InputDevice::SetGamepadAxis(GamepadAxis axis, float value) {
    const int index = static_cast<int>(axis);
    if (index < 0 || index >= kGamepadAxisCount) return;
    _pendingAxes[static_cast<size_t>(index)] = Mathf::Clamp(value, -1.0f, 1.0f);
}

float InputDevice::GetGamepadAxis(GamepadAxis axis) const {
    const int index = static_cast<int>(axis);
    return index >= 0 && index < kGamepadAxisCount ? _axes[static_cast<size_t>(index)] : 0.0f;
}

InputDevice::Contact* InputDevice::FindContact(int fingerId) {
    for (Contact& c : _contacts) {
        // A lifted contact stays listed until its end has been reported, so it is passed over here
        // and a finger id reused meanwhile gets a contact of its own. The pointer returned holds
        // only until the list next changes.
        if (c.fingerId == fingerId && !c.lifted) return &c;
    }
    return nullptr;
}

void InputDevice::BeginTouch(int fingerId, Vector2 position) {
    if (Contact* existing = FindContact(fingerId)) {
        // A repeated begin for a finger we hold means its end was lost; keep it as a move.
        existing->position = position;
        return;
    }
    _contacts.push_back(Contact{fingerId, position, position});
}

void InputDevice::MoveTouch(int fingerId, Vector2 position) {
    if (Contact* c = FindContact(fingerId)) {
        c->position = position;
    } else {
        // A move for a finger not held starts it; SetTouches relies on this for new fingers.
        BeginTouch(fingerId, position);
    }
}

void InputDevice::LiftTouch(int fingerId, bool canceled) {
    if (Contact* c = FindContact(fingerId)) {
        // Marks the contact instead of erasing it, because LatchTouches still has to report its
        // last phase.
        c->lifted = true;
        c->canceled = canceled;
    }
}

void InputDevice::EndTouch(int fingerId) {
    LiftTouch(fingerId, false);
}
void InputDevice::CancelTouch(int fingerId) {
    LiftTouch(fingerId, true);
}

void InputDevice::SetTouches(const std::vector<TouchContact>& contacts) {
    // With fingers 1 and 2 held and a list of 2 and 3, finger 1 is lifted here, then the loop
    // below moves 2 and begins 3.
    for (Contact& c : _contacts) {
        if (c.lifted) continue;
        const bool present = std::any_of(contacts.begin(), contacts.end(),
                                         [&](const TouchContact& t) { return t.fingerId == c.fingerId; });
        if (!present) c.lifted = true;
    }
    for (const TouchContact& t : contacts) MoveTouch(t.fingerId, t.position);
}

void InputDevice::SetAcceleration(Vector3 acceleration) {
    _pendingAcceleration = acceleration;
}

void InputDevice::ReleaseAll() {
    // Clearing just the physical flag leaves the up edge of held keys to the next InputUpdate.
    for (KeyState& k : _keys) k.physical = false;
    for (Contact& c : _contacts) {
        if (!c.lifted) {
            c.lifted = true;
            c.canceled = true;
        }
    }
    _pendingAxes.fill(0.0f);
}

bool InputDevice::anyKey() const {
    return std::any_of(_keys.begin(), _keys.end(), [](const KeyState& k) { return k.held; });
}

bool InputDevice::anyKeyDown() const {
    return std::any_of(_keys.begin(), _keys.end(), [](const KeyState& k) { return k.down; });
}

void InputDevice::LatchTouches() {
    // Contacts whose Ended or Canceled went into the previous snapshot leave now, so that phase is
    // reported exactly once.
    std::erase_if(_contacts, [](const Contact& c) { return c.finished; });
    _touches.clear();
    for (Contact& c : _contacts) {
        Touch touch;
        touch.fingerId = c.fingerId;
        touch.position = c.position;
        if (!c.reported) {
            // A finger that came and went between two frames still begins first and ends next frame.
            touch.phase = TouchPhase::Began;
            c.reported = true;
        } else {
            touch.deltaPosition = c.position - c.reportedPosition;
            if (c.lifted) {
                touch.phase = c.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
                c.finished = true;
            } else {
                touch.phase =
                    touch.deltaPosition == Vector2::zero() ? TouchPhase::Stationary : TouchPhase::Moved;
            }
        }
        // Deltas run from snapshot to snapshot, however many moves arrived in between.
        c.reportedPosition = c.position;
        _touches.push_back(touch);
    }
}

DeviceFrame InputDevice::CurrentFrame() const {
    DeviceFrame frame;
    for (int code = 1; code < kKeyCodeCount; ++code)
        frame.SetKeyHeld(code, _keys[static_cast<size_t>(code)].held);
    frame.pointerPosition = _pointerPosition;
    frame.pointerDelta = _pointerDelta;
    frame.axes = _axes;
    frame.acceleration = _acceleration;
    frame.touches = _touches;
    return frame;
}

bool InputDevice::LiveKey(KeyCode key) const {
    const int index = static_cast<int>(key);
    return index > 0 && index < kKeyCodeCount && _keys[static_cast<size_t>(index)].physical;
}

// The live edges that arrive meanwhile are dropped, so nothing the player did while watching
// fires once playback hands the devices back.
void InputDevice::LatchPlayback(const DeviceFrame& frame) {
    for (int code = 1; code < kKeyCodeCount; ++code) {
        KeyState& k = _keys[static_cast<size_t>(code)];
        const bool held = frame.KeyHeld(code);
        // The frame is asked only which keys are held, so the edges come from comparing it with
        // the previous snapshot. The physical flag is left alone, which keeps LiveKey answering
        // for the real device.
        k.down = held && !k.held;
        k.up = !held && k.held;
        k.held = held;
        k.pressedSinceLatch = false;
        k.releaseNext = false;
    }
    _pointerPosition = frame.pointerPosition;
    _pointerDelta = frame.pointerDelta;
    _pendingMovement = Vector2::zero();
    _axes = frame.axes;
    _acceleration = frame.acceleration;
    _touches = frame.touches;
}

void InputDevice::InputUpdate() {
    if (_playback) {
        LatchPlayback(*_playback);
        // A frame serves one update, so playback goes on only if PlayFrame is called again before
        // the next one.
        _playback = nullptr;
        _named.Update(*this, _engine->Clock().unscaledDeltaTime);
        return;
    }
    for (KeyState& k : _keys) {
        k.down = false;
        k.up = false;
        // A press that is already over: this update sets held, down and releaseNext, and the next
        // one turns that into the up edge.
        const bool tapped = k.pressedSinceLatch && !k.physical;
        k.pressedSinceLatch = false;
        if (!k.held) {
            if (k.physical || tapped) {
                k.held = true;
                k.down = true;
                k.releaseNext = tapped;
            }
        } else if (k.releaseNext || !k.physical) {
            // After a tap this runs even if the key is physically down again; the update after
            // that then finds it not held and reports the new press.
            k.held = false;
            k.up = true;
            k.releaseNext = false;
        }
    }
    _pointerPosition = _pendingPointer;
    _pointerDelta = _pendingMovement;
    _pendingMovement = Vector2::zero();
    _axes = _pendingAxes;
    _acceleration = _pendingAcceleration;
    LatchTouches();
    _named.Update(*this, _engine->Clock().unscaledDeltaTime);
}

}  // namespace engine
