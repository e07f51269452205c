/*
 * Turns seconds into a frame count and checks for quit before each step.
 */
#include "platform/backend/headless/HeadlessRunner.h"

#include <cmath>

namespace engine {

long long HeadlessRunner::RunFrames(long long frames) {
    long long run = 0;
    while (run < frames && !_engine.QuitRequested()) {
        _engine.Step(_frameSeconds);
        ++run;
    }
    return run;
}

long long HeadlessRunner::RunFor(float seconds) {
    // Part frames round up; the 1e-4 stops a quotient of 30.00001 becoming 31.
    return RunFrames(static_cast<long long>(std::ceil(seconds / _frameSeconds - 1e-4)));
}

}  // namespace engine
