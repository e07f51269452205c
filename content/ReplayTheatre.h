#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/replay/Replay.h"
#include "platform/ui/UIPointerEvent.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace content {

class ReplayPilot;

// Watching a recording in the real scene with its HUD: at 1x, 2x or 4x, paused or not, until
// the player leaves (back to the main menu). A bar of controls sits at the bottom of the screen
// ("REPLAY", 1x, 2x, 4x, pause, LEAVE); keys work too (1, 2, 4, P or Space, Escape). The
// recording has the game's pointer and keys meanwhile: the bar reads the player's own.
//
// The programs step the game through StepGame, which hands the frame to the theatre while a
// recording is watched.
class ReplayTheatre : public engine::EngineSystem {
public:
    // On a level's button in the level select: a small WATCH badge that plays the level's best
    // run, when one is kept.
    static void AddWatchBestBadge(engine::GameObject& levelButton, int level);

    explicit ReplayTheatre(engine::Engine& engine);
    ~ReplayTheatre() override;

    // Runs the game's next frame of `realSeconds`: a frame of play, or, while a recording is
    // watched, as many of its frames as the speed asks (none while paused).
    static void StepGame(engine::Engine& engine, float realSeconds);

    // Offers the last run to the player as a replay file (the browser's share sheet or a
    // download). False when there is no run yet or the platform offers no files.
    bool OfferLastRun() const;

    // Starts watching at the next frame.
    void Watch(engine::Replay replay);
    // The last run of this game, when there is one; false when there is none to watch.
    bool WatchLastRun();
    bool watching() const { return _pilot != nullptr || _pending.has_value(); }
    // The flight has ended (the recording's end popup shows): only leaving remains.
    bool flightOver() const;
    int speed() const { return _speed; }
    bool paused() const { return _paused; }
    void SetSpeed(int speed);
    void SetPaused(bool paused);
    // Stops watching and goes back to the main menu.
    void Leave();
    const ReplayPilot* pilot() const { return _pilot.get(); }

private:
    void Frame(float realSeconds);
    void Begin();
    void BuildBar();
    void ReadControls();
    void ShowState();
    void Press(const std::string& control);

    engine::Engine& _engine;
    std::optional<engine::Replay> _pending;
    std::unique_ptr<ReplayPilot> _pilot;
    int _speed = 1;
    bool _paused = false;
    bool _leaving = false;
    engine::Ref<engine::GameObject> _bar;
    engine::Ref<engine::Text> _stateText;
    std::vector<engine::UIPointerEvent> _held;  // the player's own pointer, kept off the game
    std::vector<bool> _keysBefore;
    std::vector<std::pair<std::string, engine::Vector2>> _pressedAt;  // pointer ids' presses
};

}  // namespace content
