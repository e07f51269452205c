#pragma once

#include <memory>
#include <string>

#include "tests/support/NovicePilot.h"

namespace engine {
class InputDevice;
}

namespace testsupport {

// A phone held in landscape and steered by tilting it: roll it to bank, lean its top away to
// lower the nose and toward you to lift it. Every command becomes a gravity reading, as the
// browser's motion sensor reports it, measured from the attitude the player held at the start.
// Buttons are tapped with a finger, and the brake button held with another.
class TiltHands : public PilotHands {
public:
    // How far the player tilts for a full command, within the game's full-tilt angle.
    static constexpr float kFullTiltDegrees = 25.0f;

    TiltHands(engine::InputDevice& device, engine::TouchScreen& screen, float heldRollDegrees = 0.0f,
              float heldLeanDegrees = 0.0f);
    void Apply(const StickCommand& command) override;
    bool HasHalfDeflection() const override { return true; }
    void PressButton(engine::Vector2 at) override;
    void ReleaseButton(engine::Vector2 at) override;

    // Gravity along the device's axes when it is rolled right and its top leaned away by the
    // given degrees.
    static engine::Vector3 Gravity(float rollDegrees, float leanAwayDegrees);

private:
    engine::InputDevice& _device;
    engine::TouchScreen& _screen;
    BrakeFinger _brakes;
    float _heldRoll, _heldLean;
};

// A first-day player who knows nothing but what the screen shows: where the goal's marker is
// in the picture (or on the screen's edge while the goal is out of view), the distance and the
// height cue written on it, the aeroplane's attitude and the ground below it as the picture
// shows them, and a landmark standing in the way. It never reads where the goal is in the
// scene; it flies with the novice's late and coarse hands.
class ScreenPilot : public NovicePilot {
public:
    // A goal seen a fifth of the way across the picture is already well off to the side: the
    // turn to it is steep, as a player on a stick, who has no rudder, flies it.
    ScreenPilot(std::unique_ptr<PilotHands> hands, unsigned seed) : NovicePilot(std::move(hands), seed) {
        steepTurnBeyond = 0.3f;
    }

    // What the marker says, as a player reads it off the screen. False when no marker shows.
    struct MarkerReading {
        engine::Vector2 at;        // the marker's pointer, in screen pixels (y up)
        engine::Vector2 centre;    // the marker itself
        float distance = 0.0f;     // the number written on it, metres
        float heightAbove = 0.0f;  // the height cue: positive when the goal is above
        bool offScreen = false;    // the marker stands on the screen's edge
    };
    static bool ReadMarker(MarkerReading& reading);
    // "▲ 12 m" is 12, "▼ 8 m" is -8, "level" is 0; false for anything else.
    static bool ParseHeightCue(const std::string& text, float& metresAbove);

    // Times the aeroplane came close to the goal and flew away from it again without getting in.
    int missedPasses() const { return _missed; }

protected:
    Sight Look() override;

private:
    void CountPass(float distance);

    bool _close = false;
    float _lastDistance = -1.0f;
    int _missed = 0;
};

}  // namespace testsupport
