#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/input/VirtualInputService.h"
#include "platform/replay/Replay.h"

namespace Vantor {
class RunRecorder;
}

namespace content {

// Flies a recording again in a running game, in its real scene: reloads the game scene on the
// recorded level with the recorded steering settings, waits until PLAY can be pressed, presses
// it, and then gives the engine each recorded frame as it was: its real seconds, the pointer
// events before it and the devices' snapshot in it. The player's own pointer and keys do not
// reach the game meanwhile. Checking a recording and watching one are both this.
class ReplayPilot {
public:
    enum class Phase { Loading, Flying, Done, Failed };

    ReplayPilot(engine::Engine& engine, engine::Replay replay);
    // Gives the devices back and the player's own settings and last run.
    ~ReplayPilot();
    ReplayPilot(const ReplayPilot&) = delete;
    ReplayPilot& operator=(const ReplayPilot&) = delete;

    // One engine frame: while loading, a frame of `loadingSeconds`; while flying, the next
    // recorded frame. False once the flight is over (done or failed).
    bool StepFrame(float loadingSeconds = 1.0f / 60.0f);
    // Steps until the flight is over, as fast as it goes.
    void FlyToTheEnd();

    Phase phase() const { return _phase; }
    const std::string& problem() const { return _problem; }
    const engine::Replay& replay() const { return _replay; }
    std::size_t frameIndex() const { return _next; }
    // What the flight came to, once done; nothing when it never ended.
    const std::optional<engine::ReplayResult>& flown() const { return _flown; }
    // Done and ended exactly as recorded.
    bool EndsAsRecorded() const { return _phase == Phase::Done && _flown && *_flown == _replay.result; }
    // What differs between the recorded and the flown result, one phrase per field.
    std::string Differences() const;

private:
    void Load();
    bool TryPressPlay();
    void FlyFrame();
    void Fail(std::string problem);
    float LoadingFrameSeconds(float fallback) const;

    engine::Engine& _engine;
    engine::Replay _replay;
    Phase _phase = Phase::Loading;
    std::string _problem;
    std::size_t _next = 0;
    float _loadingSeconds = 0.0f;
    std::optional<engine::ReplayResult> _flown;
    // The level open before the flight's own loads: it is not the one to fly.
    engine::Ref<Vantor::RunRecorder> _levelBefore;
    std::optional<engine::Replay> _playersLastRun;
    std::vector<std::pair<std::string, int>> _playersSettings;
    bool _playersTutorialSeen = false;
    bool _playersMobile = false;
    engine::ActiveInputMethod _playersInputMethod = engine::ActiveInputMethod::Hardware;
};

}  // namespace content
