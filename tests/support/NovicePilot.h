#pragma once

#include <deque>
#include <memory>
#include <random>

#include "content/AutopilotLookout.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {
class InputDevice;
class TouchScreen;
class UISystem;
}  // namespace engine

namespace testsupport {

// Where the pilot wants the stick: each axis -1, -0.5, 0, 0.5 or 1. Positive roll banks right,
// positive pitch lowers the nose, positive yaw turns the nose right.
struct StickCommand {
    float roll = 0.0f;
    float pitch = 0.0f;
    float yaw = 0.0f;
    bool brakes = false;  // the air brakes held
    bool operator==(const StickCommand&) const = default;
};

// How the pilot's hands reach the device. A pilot may fly on keys or on a touch stick: the
// hands turn a command into the device events of their kind, and press on-screen buttons the
// way that kind of player does (a mouse click, a finger's tap).
class PilotHands {
public:
    virtual ~PilotHands() = default;
    // Moves the hands to the command; called only when it changes.
    virtual void Apply(const StickCommand& command) = 0;
    // Whether the device can hold half a deflection (a key is either down or up).
    virtual bool HasHalfDeflection() const = 0;
    // Presses and releases an on-screen button at a screen position.
    virtual void PressButton(engine::Vector2 at) = 0;
    virtual void ReleaseButton(engine::Vector2 at) = 0;
    // Once per frame, for moves that take more than one frame.
    virtual void Frame(float /*seconds*/) {}
    // How often a finger has left the screen while flying.
    virtual int lifts() const { return 0; }
};

// The classic keyboard scheme: A and D roll, W lowers the nose and S lifts it, Q and E yaw,
// Space holds the air brakes.
// Half a deflection cannot be held on a key, so it is left at rest. Buttons are clicked with
// the mouse, as the desktop window reports it.
class KeyboardHands : public PilotHands {
public:
    KeyboardHands(engine::InputDevice& device, engine::UISystem& ui) : _device(device), _ui(ui) {}
    void Apply(const StickCommand& command) override;
    bool HasHalfDeflection() const override { return false; }
    void PressButton(engine::Vector2 at) override;
    void ReleaseButton(engine::Vector2 at) override;

private:
    void Axis(float value, engine::KeyCode negative, engine::KeyCode positive);
    engine::InputDevice& _device;
    engine::UISystem& _ui;
};

// A finger holding the on-screen air-brake button, wherever the touch interface puts it; a screen
// without one has no brakes.
class BrakeFinger {
public:
    static constexpr int kFinger = 2;

    explicit BrakeFinger(engine::TouchScreen& screen) : _screen(screen) {}
    void Hold(bool held);

private:
    engine::TouchScreen& _screen;
    bool _braking = false;
    engine::Vector2 _at;
};

// A thumb on the on-screen stick of a phone: once flying it stays on the stick's area, sliding
// to each deflection (right banks right, up lifts the nose) and back to where it landed for a
// centred stick. Like a real thumb it lifts and lands again now and then, so every flight
// re-presses the stick many times. Buttons are tapped with a second finger; the air brakes are
// held with a third on the on-screen brake button, where the screen shows one.
class TouchHands : public PilotHands {
public:
    static constexpr int kStickFinger = 0;
    static constexpr int kTapFinger = 1;
    static constexpr float kRegripSeconds = 1.2f;

    explicit TouchHands(engine::TouchScreen& screen) : _screen(screen), _brakes(screen) {}
    void Apply(const StickCommand& command) override;
    bool HasHalfDeflection() const override { return true; }
    void PressButton(engine::Vector2 at) override;
    void ReleaseButton(engine::Vector2 at) override;
    void Frame(float seconds) override;
    int lifts() const override { return _lifts; }

private:
    bool StickArea(engine::Vector2& landing, float& fullReach) const;
    void Land();
    void Lift();

    engine::TouchScreen& _screen;
    StickCommand _command;
    bool _down = false;
    BrakeFinger _brakes;
    bool _slidePending = false;
    bool _landPending = false;
    engine::Vector2 _landing, _at;
    float _reach = 0.0f;
    float _heldFor = 0.0f;
    int _lifts = 0;
};

// A player on the first day: presses PLAY, waits for the aeroplane to leave the
// platform, then steers toward whatever the guidance points at, reacting a quarter second late
// and with coarse moves: each axis full, half or none, and the stick changed at most four times
// a second. It sees what is on the screen (the aeroplane's attitude and height, where the
// guidance points, the ground ahead, a tower or a mesa in the way, the lesson a first flight's
// band asks for) and touches the game only through device events.
class NovicePilot {
public:
    static constexpr float kReactionSeconds = 0.25f;
    static constexpr float kSecondsBetweenChanges = 0.25f;

    NovicePilot(std::unique_ptr<PilotHands> hands, unsigned seed);
    virtual ~NovicePilot() = default;

    // One frame of the pilot, between two engine frames of the given length.
    void Tick(float frameSeconds);

    bool pressedPlay() const { return _pressedPlay; }
    int stickChanges() const { return _changes; }
    const StickCommand& command() const { return _command; }
    const PilotHands& hands() const { return *_hands; }

protected:
    struct Sight {
        float time = 0.0f;
        bool flying = false;        // off the platform at flying speed
        float headingError = 0.0f;  // radians to the guidance's target, positive to the right
        float distance = 0.0f;      // over the ground to the target
        float heightError = 0.0f;   // target height minus ours
        float bank = 0.0f;          // radians, positive banked right
        float pitch = 0.0f;         // radians, negative nose up
        float clearance = 0.0f;     // height above the highest ground below and just ahead
        bool brakesAsked = false;   // the lesson on the screen asks for the air brakes
        bool diveAsked = false;     // ... or to lower the nose
        content::RouteAdvice way;   // round or over the landmark in the way, if any
    };

    // What the pilot makes of the picture this frame.
    virtual Sight Look();
    // Round or over a landmark standing between the aeroplane and where it thinks the goal is,
    // looked for a few times a second.
    content::RouteAdvice LookForLandmarks(engine::Vector3 position, engine::Vector3 goal);
    // Height above the highest ground below the aeroplane and just ahead of it.
    static float Clearance(engine::Vector3 position, engine::Vector3 flatForward);
    // What the first flight's lesson on the screen asks for.
    static void ReadLessonBand(Sight& sight);
    float time() const { return _time; }

    // How far off the goal lies, in radians, before the pilot banks steeply into the turn.
    float steepTurnBeyond = 0.6f;

private:
    void PressPlay();
    StickCommand Decide(const Sight& sight);
    float Coarse(float value, float full, float half) const;

    std::unique_ptr<PilotHands> _hands;
    std::mt19937 _random;

    float _time = 0.0f;
    float _playAfter = 1.0f;
    float _lastPlayTry = -10.0f;
    bool _buttonDown = false;
    engine::Vector2 _buttonAt;
    bool _pressedPlay = false;
    float _cruiseAbove = 0.0f;  // this pilot's liking for flying a little high or low
    bool _flyingOn = false;     // missed the target close by: getting room to turn back
    float _lastChange = -10.0f;
    int _changes = 0;
    StickCommand _command;
    std::deque<Sight> _seen;
    content::AutopilotLookout _lookout;
    content::RouteAdvice _way;
    float _lastLook = -10.0f;
};

}  // namespace testsupport
