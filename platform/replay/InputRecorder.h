#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/replay/Replay.h"
#include "platform/ui/UIPointerEvent.h"

namespace engine {

// Records what drives a run, frame by frame: the real seconds each frame is given, the pointer
// events the interface gets before it and the devices' snapshot in it. The game says when a run
// begins and ends and fills in what the engine cannot know (level, seed, settings); the
// recording holds everything else. Costs a few copies per frame and nothing while idle.
class InputRecorder : public EngineSystem {
public:
    explicit InputRecorder(Engine& engine);
    ~InputRecorder() override;

    void BeginFrame(float realDeltaSeconds) override;
    void InputUpdate() override;

    // A run begins now: `start` carries the game's part of it (level, seed, settings, what the
    // level held). The frame that begins next is its first, and the clock it begins with is
    // the one the recording starts from.
    void Begin(Replay start);
    bool recording() const { return _recording; }
    std::size_t framesRecorded() const { return _replay.frames.size(); }
    // Game seconds the recorded frames have run (scaled: a pause does not count). Summed the
    // same way wherever the run is flown, so it comes out the same to the bit.
    float gameSeconds() const { return static_cast<float>(_gameSeconds); }
    // The run ended with `result`: it becomes the last run, which is returned.
    const Replay& Finish(const ReplayResult& result);
    // Drops the run being recorded.
    void Abandon() { _recording = false; }
    const std::optional<Replay>& lastRun() const { return _last; }
    void SetLastRun(Replay replay) { _last = std::move(replay); }

    // Whether the tilt sensor's readings steer: only then are they kept. A phone reports a new
    // reading every frame, which would be most of a recording's size for nothing.
    bool recordTilt = true;

    // A recording is being flown again (watched or checked): its run is no new one of the
    // player's, to be kept as a best.
    bool flyingBack = false;

    // A recording being flown again tells the next run which seed to take instead of a new one.
    void SetNextSeed(std::optional<std::uint32_t> seed) { _nextSeed = seed; }
    std::optional<std::uint32_t> TakeNextSeed() {
        auto seed = _nextSeed;
        _nextSeed.reset();
        return seed;
    }

private:
    Engine& _engine;
    std::vector<UIPointerEvent> _pending;  // tapped since the last frame began
    bool _recording = false;
    bool _frameOpen = false;  // this frame's entry waits for its device snapshot
    double _gameSeconds = 0.0;
    Replay _replay;
    DeviceFrame _lastSnapshot;  // the devices in the last frame, while no run is recorded
    std::optional<Replay> _last;
    std::optional<std::uint32_t> _nextSeed;
};

}  // namespace engine
