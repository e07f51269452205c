#pragma once

#include <random>

#include "tests/support/MonkeyHands.h"

namespace testsupport {

// A player who has not read the manual: presses PLAY where it shows, then flies on whatever
// the hands happen to do, keys or stick held for a tenth of a second to a second and changed
// at most eight times a second. Offered a revive, it takes it or gives up at random; in a
// video it waits for the reward or closes it early now and then. It finds every button the way
// a player does, on the screen, and presses it there.
class FlightMonkey {
public:
    FlightMonkey(MonkeyHands& hands, unsigned seed);

    // One frame, at the monkey's own real time `now`.
    void Tick(float now);

    bool pressedPlay() const { return _pressedPlay; }
    int revivesAsked() const { return _revivesAsked; }
    int gaveUp() const { return _gaveUp; }
    int videosClosedEarly() const { return _closedEarly; }

private:
    // Taps the live control of that name, somewhere on it, once the monkey has seen it for a
    // moment; true when it tapped.
    bool TapWhenSeen(const char* name, float now);
    float Reaction() { return std::uniform_real_distribution<float>(0.3f, 1.5f)(_random); }

    MonkeyHands& _hands;
    std::mt19937 _random;
    bool _pressedPlay = false;
    float _seenSince = -1.0f;  // when the screen the monkey is deciding on was first seen
    float _waitFor = 0.0f;
    int _screen = 0;  // what it is deciding on: flying, the start menu, the failure screen, ...
    bool _reviveChoice = false;
    bool _closeEarly = false;
    int _revivesAsked = 0;
    int _gaveUp = 0;
    int _closedEarly = 0;
};

}  // namespace testsupport
