/*
 * Advances a schedule by whole periods and turns the current time into a wait.
 */
#include "platform/backend/glfw/FramePacer.h"

#include <algorithm>

namespace engine {

void FramePacer::SetTargetFrameRate(double framesPerSecond) {
    _period = 1.0 / (framesPerSecond > 0.0 ? framesPerSecond : kDefaultFrameRate);
}

double FramePacer::WaitAfterFrame(double now) {
    if (!_started) Start(now);
    _nextStart += _period;
    // With a 10 ms period and a start due at 20, finishing at 25 waits 0 and keeps the schedule;
    // 30 resets it.
    if (now >= _nextStart + _period) {
        _nextStart = now;
        return 0.0;
    }
    return std::max(0.0, _nextStart - now);
}

float FramePacer::FrameDelta(double previousStart, double start) {
    return static_cast<float>(std::clamp(start - previousStart, 0.0, static_cast<double>(kMaxFrameDelta)));
}

}  // namespace engine
