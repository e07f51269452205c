#pragma once

#include <deque>
#include <random>
#include <set>
#include <string>

#include "tests/support/MonkeyHands.h"

namespace testsupport {

// A child let loose on the game: taps the buttons it sees (most of the time one it has not
// tried on this screen yet), taps anywhere now and then, presses Escape, Back or a flying key,
// and flies while a level runs, for a good while or fiddling with the buttons on the way. Everything goes
// through the device. It also judges each screen: a screen that stays the same after every control on it and
// Escape have been tried, for long enough, is a dead end. EXIT is left alone, since it ends the game.
class MenuMonkey {
public:
    // A screen may stay unchanged this long, every way on tried, before it counts as dead.
    static constexpr float kDeadSeconds = 8.0f;

    MenuMonkey(MonkeyHands& hands, unsigned seed);

    // One frame, at the monkey's own real time `now`.
    void Tick(float now);

    // Set once a screen has been found on which nothing answers; says which and how.
    const std::string& deadEnd() const { return _deadEnd; }
    // The monkey's last actions, oldest first, one a line.
    std::string History() const;
    int taps() const { return _taps; }
    int screens() const { return _screens; }

private:
    void Act(float now);
    void Judge(float now);
    void Note(float now, const std::string& what);
    static std::string Signature();

    MonkeyHands& _hands;
    std::mt19937 _random;
    float _nextAction = 1.0f;
    float _nextJudge = 0.0f;
    bool _flying = false;
    float _flyUntil = 0.0f;  // only flies, touching no button, until then
    std::string _signature;
    float _sameSince = 0.0f;
    std::set<std::string> _tried;  // controls (and keys) tried since the screen last changed
    std::deque<std::string> _history;
    std::string _deadEnd;
    int _taps = 0;
    int _screens = 0;
};

}  // namespace testsupport
