#pragma once

#include "platform/core/Engine.h"

namespace engine {

// Drives an engine without a window: frames of a fixed real length, as fast as possible.
class HeadlessRunner {
public:
    explicit HeadlessRunner(Engine& engine, float frameSeconds = 1.0f / 60.0f)
        : _engine(engine), _frameSeconds(frameSeconds) {}

    // Steps frames until the given real seconds have passed or the game asks to quit.
    // Returns the number of frames run.
    long long RunFor(float seconds);
    long long RunFrames(long long frames);
    float frameSeconds() const { return _frameSeconds; }

private:
    Engine& _engine;
    float _frameSeconds;
};

}  // namespace engine
