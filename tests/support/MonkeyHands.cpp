/*
 * Plays random input as device events: flying on keys or a touch stick, plus taps and key presses
 * that end by themselves. Each press stores the time it is due to end, and a later call releases
 * it, so the caller must keep calling Fly or Frame with one rising clock. Fly runs Frame first,
 * then makes at most one change to the flying input.
 */
#include "tests/support/MonkeyHands.h"

#include <algorithm>
#include <iterator>

#include "platform/core/GameObject.h"
#include "platform/input/InputDevice.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TouchScreen.h"
#include "platform/ui/UISystem.h"

namespace testsupport {

using engine::KeyCode;
using engine::Vector2;

namespace {

constexpr int kLeftMouse = -1;  // the UI's pointer id of the left mouse button
// Separate fingers let a tap come and go while the thumb stays on the stick.
constexpr int kStickFinger = 0;
constexpr int kTapFinger = 1;
// Every key that flies the aeroplane: pitch, roll, yaw and the air brakes.
constexpr KeyCode kFlyingKeys[] = {KeyCode::W, KeyCode::S, KeyCode::A,    KeyCode::D,
                                   KeyCode::Q, KeyCode::E, KeyCode::Space};

}  // namespace

MonkeyHands::MonkeyHands(Kind kind, engine::InputDevice& device, engine::UISystem& ui, unsigned seed)
    : _kind(kind),
      _device(device),
      _ui(ui),
      _screen(std::make_unique<engine::TouchScreen>(device, ui)),
      _random(seed) {}

// Defined here because the header only forward-declares TouchScreen, and unique_ptr needs the
// complete type to delete it.
MonkeyHands::~MonkeyHands() = default;

void MonkeyHands::Frame(float now) {
    if (_tapDown && now >= _tapUntil) {
        if (_kind == Kind::Keys) {
            _device.SetMouseButton(0, false);
            _ui.PointerUp(kLeftMouse, _tapAt);
        } else {
            _screen->Up(kTapFinger, _tapAt);
        }
        _tapDown = false;
    }
    // erase returns the next entry, so the iterator is advanced by hand only when a key stays
    // down.
    for (auto it = _otherKeys.begin(); it != _otherKeys.end();) {
        if (now < it->second) {
            ++it;
            continue;
        }
        _device.SetKey(it->first, false);
        it = _otherKeys.erase(it);
    }
}

void MonkeyHands::Tap(Vector2 at, float now) {
    // There is room for one tap only; a second is dropped until Frame has released the first at
    // its own point.
    if (_tapDown) return;
    _tapAt = at;
    _tapDown = true;
    _tapUntil = now + std::uniform_real_distribution<float>(0.05f, 0.25f)(_random);
    if (_kind == Kind::Keys) {
        _device.SetPointer(at);
        _ui.PointerMove(kLeftMouse, at);
        _device.SetMouseButton(0, true);
        _ui.PointerDown(kLeftMouse, at);
    } else {
        _screen->Down(kTapFinger, at);
    }
}

void MonkeyHands::PressKey(KeyCode key, float now, float hold) {
    // A key already down keeps its first release time; pressing it again does not lengthen the
    // hold.
    if (_otherKeys.count(key) || _flyingKeys.count(key)) return;
    _device.SetKey(key, true);
    _otherKeys[key] = now + hold;
}

void MonkeyHands::LetGo() {
    for (const auto& [key, until] : _flyingKeys) _device.SetKey(key, false);
    _flyingKeys.clear();
    if (_thumbDown) {
        _screen->Up(kStickFinger, _thumbAt);
        _thumbDown = false;
        ++_lifts;
    }
}

void MonkeyHands::Fly(float now) {
    Frame(now);
    // After a change at 2.0 s, the next comes no sooner than 2.125 s, so two keys due together
    // come up in separate calls.
    if (now - _lastChange < kSecondsBetweenChanges) return;
    if (_kind == Kind::Keys)
        FlyKeys(now);
    else
        FlyStick(now);
}

void MonkeyHands::FlyKeys(float now) {
    // A key whose hold is over comes up first; one change at a time.
    for (auto it = _flyingKeys.begin(); it != _flyingKeys.end(); ++it) {
        if (now < it->second) continue;
        _device.SetKey(it->first, false);
        _flyingKeys.erase(it);
        _lastChange = now;
        ++_changes;
        // Returning at once also keeps the erased iterator from being advanced.
        return;
    }
    if (now < _nextDecision) return;
    // Set before the pick, so drawing a key that is already held still uses up the wait.
    _nextDecision = now + std::uniform_real_distribution<float>(0.1f, 0.8f)(_random);
    std::uniform_int_distribution<size_t> pick(0, std::size(kFlyingKeys) - 1);
    const KeyCode key = kFlyingKeys[pick(_random)];
    if (_flyingKeys.count(key)) return;
    _device.SetKey(key, true);
    _flyingKeys[key] = now + Hold();
    _lastChange = now;
    ++_changes;
}

bool MonkeyHands::StickArea(Vector2& low, Vector2& high) const {
    engine::GameObject* stick = engine::GameObject::Find("TouchStick");
    auto* rect = stick ? stick->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    const engine::Rect area = rect->screenRect();
    low = area.min();
    high = area.max();
    return area.width > 0.0f && area.height > 0.0f;
}

void MonkeyHands::FlyStick(float now) {
    if (_thumbDown && now < _thumbUntil) return;
    Vector2 low, high;
    if (!_thumbDown) {
        // Without a usable stick area no wait is set, so landing is tried again on the next call.
        if (now < _nextDecision || !StickArea(low, high)) return;
        // Anywhere on the stick's part of the screen, as a thumb lands.
        _thumbLanding = {std::uniform_real_distribution<float>(low.x, high.x)(_random),
                         std::uniform_real_distribution<float>(low.y, high.y)(_random)};
        _thumbAt = _thumbLanding;
        _screen->Down(kStickFinger, _thumbAt);
        _thumbDown = true;
    } else if (std::bernoulli_distribution(0.3)(_random)) {
        _screen->Up(kStickFinger, _thumbAt);
        _thumbDown = false;
        ++_lifts;
        _nextDecision = now + std::uniform_real_distribution<float>(0.1f, 0.8f)(_random);
    } else {
        // A slide to anywhere within a thumb's reach of where it landed, past the rim too.
        std::uniform_real_distribution<float> reach(-130.0f, 130.0f);
        // Measured from the landing point, so slides do not add up: a landing at x = 200 keeps the
        // thumb between 70 and 330.
        _thumbAt = _thumbLanding + Vector2{reach(_random), reach(_random)};
        _screen->Move(kStickFinger, _thumbAt);
    }
    _thumbUntil = now + Hold();
    _lastChange = now;
    ++_changes;
}

}  // namespace testsupport
