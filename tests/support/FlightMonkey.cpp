#include "tests/support/FlightMonkey.h"

#include "platform/ads/HouseAdOverlay.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tests/support/ScreenControls.h"

namespace testsupport {

namespace {

enum Screen { kFlying, kStartMenu, kFailure, kVideo, kAside };

bool Shown(const char* name) {
    return engine::GameObject::Find(name) != nullptr;
}

}  // namespace

FlightMonkey::FlightMonkey(MonkeyHands& hands, unsigned seed) : _hands(hands), _random(seed) {}

bool FlightMonkey::TapWhenSeen(const char* name, float now) {
    LiveControl control;
    if (!ScreenControls::FindLive(name, control)) return false;
    if (now - _seenSince < _waitFor || _hands.tapping()) return false;
    // Somewhere near the middle of it, as a finger or a pointer lands.
    std::uniform_real_distribution<float> off(-0.25f, 0.25f);
    const engine::Vector2 at{control.point.x + off(_random) * control.area.width,
                             control.point.y + off(_random) * control.area.height};
    _hands.Tap(at, now);
    _seenSince = now;
    _waitFor = Reaction();
    return true;
}

void FlightMonkey::Tick(float now) {
    int screen = kFlying;
    if (Shown("House Ad Close"))
        screen = kVideo;
    else if (Shown("LevelFailMenu"))
        screen = kFailure;
    else if (!_pressedPlay && Shown("PlayButton"))
        screen = kStartMenu;
    else if (Shown("ControlsDone") || Shown("PausePanel") || Shown("ControlsSettings"))
        screen = kAside;
    if (screen != _screen) {
        _screen = screen;
        _seenSince = now;
        _waitFor = Reaction();
        _reviveChoice = std::bernoulli_distribution(0.6)(_random);
        _closeEarly = std::bernoulli_distribution(0.25)(_random);
        if (screen != kFlying) _hands.LetGo();
    }
    switch (screen) {
        case kStartMenu:
            _hands.Frame(now);
            if (TapWhenSeen("PlayButton", now)) _pressedPlay = true;
            return;
        case kFailure:
            _hands.Frame(now);
            if (_reviveChoice) {
                if (TapWhenSeen("FuelReviveButton", now) || TapWhenSeen("LifeReviveButton", now))
                    ++_revivesAsked;
            } else if (TapWhenSeen("GiveUp", now)) {
                ++_gaveUp;
            }
            // A revive that brought no video leaves the screen as it was: think again.
            if (now == _seenSince) _reviveChoice = std::bernoulli_distribution(0.6)(_random);
            return;
        case kVideo: {
            _hands.Frame(now);
            // The overlay says when the reward is earned; closing before that forfeits it, and
            // the screen under it offers the revive again.
            auto* overlay = engine::FindObjectOfType<engine::HouseAdOverlay>();
            const bool earned = overlay && overlay->watched();
            if ((earned || _closeEarly) && TapWhenSeen("House Ad Close", now) && !earned) ++_closedEarly;
            return;
        }
        case kAside:
            // A thumb on the stick's part of the screen can open the help panel (its button sits
            // there) or, while the start menu is still up, the controls panel; the monkey goes
            // back to flying the way it came.
            _hands.Frame(now);
            if (!TapWhenSeen("ControlsDone", now) && !TapWhenSeen("Resume", now)) TapWhenSeen("Close", now);
            return;
        default:
            _hands.Fly(now);
    }
}

}  // namespace testsupport
