#pragma once

namespace engine {

// Spaces the starts of frames evenly at a target rate. Swap intervals cannot be relied on to do
// it (a virtual X server returns from a swap at once), so the loop waits by itself. Times are
// seconds on any steady clock; the pacer only does the arithmetic, the caller sleeps.
class FramePacer {
public:
    static constexpr double kDefaultFrameRate = 60.0;
    // The longest frame the game is stepped by: after a stall (a dragged window, a debugger)
    // the world moves on by one ordinary long frame rather than jumping.
    static constexpr float kMaxFrameDelta = 0.25f;

    explicit FramePacer(double framesPerSecond = kDefaultFrameRate) { SetTargetFrameRate(framesPerSecond); }

    // A rate of zero or below (the game's "no target") means the default rate.
    void SetTargetFrameRate(double framesPerSecond);
    double period() const { return _period; }

    // The loop starts its first frame now.
    void Start(double now) {
        _nextStart = now;
        _started = true;
    }
    // Called when a frame is finished: how long to wait before the next frame starts. A frame
    // that ran a little late is made up by the following ones; one that fell a whole period
    // behind restarts the schedule from now instead of hurrying through a burst of frames.
    double WaitAfterFrame(double now);

    // The real length of a frame as the game is stepped by it: never negative, never above
    // kMaxFrameDelta.
    static float FrameDelta(double previousStart, double start);

private:
    double _period = 1.0 / kDefaultFrameRate;
    double _nextStart = 0.0;
    bool _started = false;
};

}  // namespace engine
