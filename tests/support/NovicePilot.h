#pragma once

#include <deque>
#include <memory>
#include <random>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector3.h"

namespace engine {
class InputDevice;
class UISystem;
}  // namespace engine

namespace testsupport {

// Where the pilot wants the stick: each axis -1, -0.5, 0, 0.5 or 1. Positive roll banks right,
// positive pitch lowers the nose, positive yaw turns the nose right.
struct StickCommand {
    float roll = 0.0f;
    float pitch = 0.0f;
    float yaw = 0.0f;
    bool operator==(const StickCommand&) const = default;
};

// How the pilot's hands reach the device. A pilot may fly on keys or on a touch stick: the
// hands turn a command into the device events of their kind.
class PilotHands {
public:
    virtual ~PilotHands() = default;
    // Moves the hands to the command; called only when it changes.
    virtual void Apply(const StickCommand& command) = 0;
    // Lets go of every control.
    virtual void LetGo() = 0;
    // Whether the device can hold half a deflection (a key is either down or up).
    virtual bool HasHalfDeflection() const = 0;
};

// The classic keyboard scheme: A and D roll, W lowers the nose and S lifts it, Q and E yaw.
// Half a deflection cannot be held on a key, so it is left at rest.
class KeyboardHands : public PilotHands {
public:
    explicit KeyboardHands(engine::InputDevice& device) : _device(device) {}
    void Apply(const StickCommand& command) override;
    void LetGo() override { Apply({}); }
    bool HasHalfDeflection() const override { return false; }

private:
    void Axis(float value, engine::KeyCode negative, engine::KeyCode positive);
    engine::InputDevice& _device;
};

// A player on the first day: presses PLAY with the mouse, waits for the aeroplane to leave the
// platform, then steers toward whatever the guidance points at, reacting a quarter second late
// and with coarse moves: each axis full, half or none, and the stick changed at most four times
// a second. It sees what is on the screen (the aeroplane's attitude and height, where the
// guidance points, the ground ahead) and touches the game only through device events.
class NovicePilot {
public:
    static constexpr float kReactionSeconds = 0.25f;
    static constexpr float kSecondsBetweenChanges = 0.25f;

    NovicePilot(engine::InputDevice& device, engine::UISystem& ui, std::unique_ptr<PilotHands> hands,
                unsigned seed);

    // One frame of the pilot, between two engine frames of the given length.
    void Tick(float frameSeconds);

    bool pressedPlay() const { return _pressedPlay; }
    int stickChanges() const { return _changes; }
    const StickCommand& command() const { return _command; }

private:
    struct Sight {
        float time = 0.0f;
        bool flying = false;        // off the platform at flying speed
        float headingError = 0.0f;  // radians to the guidance's target, positive to the right
        float distance = 0.0f;      // over the ground to the target
        float heightError = 0.0f;   // target height minus ours
        float bank = 0.0f;          // radians, positive banked right
        float pitch = 0.0f;         // radians, negative nose up
        float clearance = 0.0f;     // height above the highest ground below and just ahead
    };

    void PressPlay();
    Sight Look();
    StickCommand Decide(const Sight& sight);
    float Coarse(float value, float full, float half) const;

    engine::InputDevice& _device;
    engine::UISystem& _ui;
    std::unique_ptr<PilotHands> _hands;
    std::mt19937 _random;

    float _time = 0.0f;
    float _playAfter = 1.0f;
    float _lastPlayTry = -10.0f;
    bool _mouseDown = false;
    bool _pressedPlay = false;
    float _cruiseAbove = 0.0f;  // this pilot's liking for flying a little high or low
    bool _flyingOn = false;     // missed the target close by: getting room to turn back
    float _lastChange = -10.0f;
    int _changes = 0;
    StickCommand _command;
    std::deque<Sight> _seen;
};

}  // namespace testsupport
