/*
 * Plays the menus with random input and reports a screen on which nothing it tries has an effect.
 * Tick checks at most four times a second whether the game is in flight and has Judge compare the
 * screen's signature with the last one; then it moves the hands and, at random intervals, calls
 * Act to tap or press something. Act and Judge share the set of tried names: Act fills it, Judge
 * empties it when the screen changes, and a screen that stays the same with everything tried
 * becomes the dead end.
 */
#include "tests/support/MenuMonkey.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "tests/support/ScreenControls.h"

namespace testsupport {

using engine::KeyCode;
using engine::Vector2;

namespace {

// Act drops this control from its choices and skips a random tap that would land on it, and Judge
// does not wait for it to be tried.
constexpr const char* kQuit = "ExitButton";
constexpr size_t kHistoryLength = 40;
// Stands in the set of tried names beside the controls, for a press of either Escape or Back.
constexpr const char* kEscape = "Escape";
constexpr KeyCode kOtherKeys[] = {KeyCode::W, KeyCode::A, KeyCode::S,     KeyCode::D,
                                  KeyCode::Q, KeyCode::E, KeyCode::Space, KeyCode::Return};

// The time scale counts as well as the button: a stopped game is not in flight even if the pause
// button is live.
bool Flying(const std::vector<LiveControl>& live) {
    return engine::Time::timeScale() > 0.0f &&
           std::any_of(live.begin(), live.end(),
                       [](const LiveControl& c) { return c.name == "PauseButton"; });
}

}  // namespace

MenuMonkey::MenuMonkey(MonkeyHands& hands, unsigned seed) : _hands(hands), _random(seed) {}

void MenuMonkey::Note(float now, const std::string& what) {
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "  %7.2f s (game %7.2f s): ", static_cast<double>(now),
                  static_cast<double>(engine::Time::time()));
    _history.push_back(stamp + what);
    if (_history.size() > kHistoryLength) _history.pop_front();
}

std::string MenuMonkey::History() const {
    std::string text;
    for (const std::string& line : _history) text += line + "\n";
    return text;
}

// What the player sees, as far as it can change by their hand: every drawn graphic, with the
// words of the labels. Things that change by themselves (a countdown, a blinking gauge) only
// make a screen look alive for longer.
std::string MenuMonkey::Signature() {
    // The prefix makes stopping or resuming the game a change of screen even when the same
    // graphics are drawn.
    std::string signature = engine::Time::timeScale() > 0.0f ? "running|" : "stopped|";
    for (engine::Graphic* graphic : engine::UISystem::Current().GraphicsInDrawOrder()) {
        if (graphic->renderedColor().a < 0.1f) continue;
        signature += graphic->gameObject().name;
        if (auto* text = dynamic_cast<engine::Text*>(graphic)) signature += "=" + text->text;
        signature += ";";
    }
    return signature;
}

void MenuMonkey::Tick(float now) {
    if (now >= _nextJudge) {
        _nextJudge = now + 0.25f;
        const bool flying = Flying(ScreenControls::Live());
        // Taking off, a player either flies for a good while or fiddles with the buttons on the way.
        if (flying && !_flying)
            _flyUntil = std::bernoulli_distribution(0.6)(_random)
                            ? now + std::uniform_real_distribution<float>(20.0f, 120.0f)(_random)
                            : now;
        _flying = flying;
        Judge(now);
    }
    if (_flying)
        _hands.Fly(now);
    else
        _hands.Frame(now);
    if (now >= _nextAction && !_hands.tapping()) Act(now);
}

void MenuMonkey::Act(float now) {
    _nextAction = now + std::uniform_real_distribution<float>(0.3f, 1.2f)(_random);
    std::vector<LiveControl> live = ScreenControls::Live();
    LiveControl quit;
    const bool canQuit = ScreenControls::FindLive(kQuit, quit);
    // Taken out before the choice below, so a screen with no other control counts as having none
    // to tap.
    live.erase(std::remove_if(live.begin(), live.end(), [](const LiveControl& c) { return c.name == kQuit; }),
               live.end());
    // In flight a player mostly flies.
    if (_flying && (now < _flyUntil || !std::bernoulli_distribution(0.15)(_random))) return;

    const float roll = std::uniform_real_distribution<float>(0.0f, 1.0f)(_random);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // One roll shares out the actions: 70% a control, 15% a tap anywhere, 10% Escape or Back, 5%
    // another key. With no live control the first share falls to the tap anywhere, making it 85%.
    if (roll < 0.7f && !live.empty()) {
        std::vector<LiveControl> untried;
        for (const LiveControl& c : live)
            if (!_tried.count(c.name)) untried.push_back(c);
        // Untried controls come first, so that Judge's condition is met sooner; once all are
        // tried, any live one may be picked again.
        const std::vector<LiveControl>& from = untried.empty() ? live : untried;
        const LiveControl& control = from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(_random)];
        // Lands within a quarter of the control's size either side of its point: with a width of
        // 200 and the point at x = 400, between 350 and 450.
        const Vector2 at{control.point.x + (unit(_random) - 0.5f) * 0.5f * control.area.width,
                         control.point.y + (unit(_random) - 0.5f) * 0.5f * control.area.height};
        _tried.insert(control.name);
        _hands.Tap(at, now);
        ++_taps;
        Note(now, "tap " + control.name);
    } else if (roll < 0.85f) {
        const Vector2 size = engine::UISystem::Current().screenSize();
        Vector2 at{unit(_random) * size.x, unit(_random) * size.y};
        if (canQuit && quit.area.Contains(at)) return;
        _hands.Tap(at, now);
        ++_taps;
        char what[96];
        engine::GameObject* hit = engine::UISystem::Current().Raycast(at);
        std::snprintf(what, sizeof what, "tap anywhere (%.0f, %.0f) on %s", static_cast<double>(at.x),
                      static_cast<double>(at.y), hit ? hit->name.c_str() : "nothing");
        Note(now, what);
    } else if (roll < 0.95f) {
        const bool back = std::bernoulli_distribution(0.2)(_random);
        _hands.PressKey(back ? KeyCode::GamepadBack : KeyCode::Escape, now, 0.1f);
        _tried.insert(kEscape);
        Note(now, back ? "press Back" : "press Escape");
    } else {
        const KeyCode key =
            kOtherKeys[std::uniform_int_distribution<size_t>(0, std::size(kOtherKeys) - 1)(_random)];
        _hands.PressKey(key, now, std::uniform_real_distribution<float>(0.1f, 1.0f)(_random));
        Note(now, "press a key");
    }
}

void MenuMonkey::Judge(float now) {
    // The first dead end found is kept and ends all further judging.
    if (!_deadEnd.empty()) return;
    std::string signature = Signature();
    if (signature != _signature) {
        _signature = std::move(signature);
        _sameSince = now;
        // What was tried on the old screen says nothing about the new one, so every control and
        // Escape must be tried again.
        _tried.clear();
        ++_screens;
        return;
    }
    // Both must hold: the screen has stayed the same for kDeadSeconds, and Escape or Back was
    // pressed since it appeared.
    if (now - _sameSince < kDeadSeconds || !_tried.count(kEscape)) return;
    std::string controls;
    for (const LiveControl& c : ScreenControls::Live()) {
        if (c.name == kQuit) continue;
        // A single untried control puts the verdict off to a later call. With no control live, the
        // loop passes and the Escape press alone is enough.
        if (!_tried.count(c.name)) return;  // something is still to be tried
        controls.append(" ").append(c.name);
    }
    char head[96];
    std::snprintf(head, sizeof head, "a screen unchanged for %.0f s whatever is pressed",
                  static_cast<double>(now - _sameSince));
    _deadEnd = std::string(head) + "; tried Escape and" +
               (controls.empty() ? " no control (none is live)" : controls) +
               "\non the screen: " + ScreenControls::Describe();
}

}  // namespace testsupport
