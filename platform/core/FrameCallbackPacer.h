#pragma once

namespace engine {

// Picks which of the display's frame callbacks (a browser's animation frames) step the game when
// the game asks for a frame rate below the display's. The frames are due on a schedule of their
// own, so a callback the browser ran a few milliseconds late does not make the next one, on time,
// look early and get skipped: on a display at the game's own rate every callback steps, on a
// faster one the steps keep the asked rate on average. Times are seconds on any steady clock.
class FrameCallbackPacer {
public:
    // Zero or below: every callback steps.
    void SetTargetFrameRate(double framesPerSecond) {
        _period = framesPerSecond > 0.0 ? 1.0 / framesPerSecond : 0.0;
    }

    // True when the callback at `now` steps the game.
    bool Due(double now) {
        if (_period <= 0.0 || !_started) {
            _started = true;
            _due = now + _period;
            return true;
        }
        // A callback up to a quarter of a frame early is on time: the browser's callbacks come at
        // the display's ticks, the clock read in them wanders by more than that.
        if (now < _due - 0.25 * _period) return false;
        // A game that fell behind starts the schedule again from now rather than hurrying through
        // the frames it missed.
        _due = now > _due + _period ? now + _period : _due + _period;
        return true;
    }
    // The game waited (a lost context, a covered page): the schedule starts again at the next call.
    void Restart() { _started = false; }

private:
    double _period = 0.0;
    double _due = 0.0;
    bool _started = false;
};

}  // namespace engine
