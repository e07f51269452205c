#pragma once

#include <map>
#include <memory>
#include <random>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

namespace engine {
class InputDevice;
class TouchScreen;
class UISystem;
}  // namespace engine

namespace testsupport {

// A monkey's hands on the device: random flying at a human rate on the keys or on the touch
// stick, taps on screen points (a mouse click or a finger) and key presses, all as device
// events. The clock is the monkey's own real time: a person goes on pressing while the game
// stands still.
class MonkeyHands {
public:
    enum class Kind { Keys, Touch };
    static constexpr float kShortestHold = 0.1f;
    static constexpr float kLongestHold = 1.0f;
    // At most eight changes of the flying input a second.
    static constexpr float kSecondsBetweenChanges = 0.125f;

    MonkeyHands(Kind kind, engine::InputDevice& device, engine::UISystem& ui, unsigned seed);
    ~MonkeyHands();

    Kind kind() const { return _kind; }
    // Once per frame: releases what is due and, now and then, presses, slides, lands or lifts
    // something new on the flying controls.
    void Fly(float now);
    // Only releases what is due (taps, keys), for frames the monkey does not fly.
    void Frame(float now);
    // Lets go of every flying key and lifts the stick thumb.
    void LetGo();
    // Presses at a screen point and lets go a moment later (a click or a tap).
    void Tap(engine::Vector2 at, float now);
    // Presses a key and lets go of it after `hold` seconds.
    void PressKey(engine::KeyCode key, float now, float hold);
    bool tapping() const { return _tapDown; }
    int changes() const { return _changes; }
    int lifts() const { return _lifts; }

private:
    bool StickArea(engine::Vector2& low, engine::Vector2& high) const;
    void FlyKeys(float now);
    void FlyStick(float now);
    float Hold() { return std::uniform_real_distribution<float>(kShortestHold, kLongestHold)(_random); }

    Kind _kind;
    engine::InputDevice& _device;
    engine::UISystem& _ui;
    std::unique_ptr<engine::TouchScreen> _screen;
    std::mt19937 _random;

    float _lastChange = -10.0f;
    float _nextDecision = 0.0f;
    int _changes = 0;
    std::map<engine::KeyCode, float> _flyingKeys;  // held key, when it is let go
    std::map<engine::KeyCode, float> _otherKeys;
    bool _thumbDown = false;
    engine::Vector2 _thumbAt, _thumbLanding;
    float _thumbUntil = 0.0f;
    int _lifts = 0;
    bool _tapDown = false;
    engine::Vector2 _tapAt;
    float _tapUntil = 0.0f;
};

}  // namespace testsupport
