/*
 * Flies a recorded run again by feeding its frames into the engine and watches whether the run
 * ends where the recording does. StepFrame drives it: while loading it steps the level until PLAY
 * is due, then it plays one recorded frame per call, until the phase is Done or Failed. The
 * InputRecorder records the new flight as well, and that is how the pilot learns of its end and
 * its result. The player's settings, input method and last run are shared with the flight, so the
 * constructor saves them and the destructor puts them back.
 */
#include "content/ReplayPilot.h"

#include <cstdio>

#include "hub/MainManager.h"
#include "hub/PreferenceKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputDevice.h"
#include "platform/input/VirtualInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/replay/InputRecorder.h"
#include "platform/ui/UISystem.h"
#include "play/RunRecorder.h"
#include "presentation/MenuFadeInController.h"

namespace content {
namespace {

// Longer than any level takes to load, beyond the wait for PLAY the recording tells.
constexpr float kMaxLoadingSeconds = 30.0f;

const std::string kTutorialKey{prefkeys::kTutorialSeen};

}  // namespace

ReplayPilot::ReplayPilot(engine::Engine& engine, engine::Replay replay)
    : _engine(engine), _replay(std::move(replay)) {
    // Everything of the player's is read here before Load writes the recording's values over it.
    // The last run is among it because the flight leaves its own result in the same place.
    auto& recorder = _engine.System<engine::InputRecorder>();
    _playersLastRun = recorder.lastRun();
    recorder.flyingBack = true;
    _playersSettings = Vantor::RunRecorder::SteeringSettings();
    _playersTutorialSeen = engine::PlayerPrefs::GetInt(kTutorialKey, 0) != 0;
    _playersMobile = _engine.isMobilePlatform;
    _playersInputMethod = engine::VirtualInput::activeInputMethod();
    _engine.System<engine::UISystem>().HoldPointersForPlayback(true);
    Load();
}

ReplayPilot::~ReplayPilot() {
    // The systems are looked up with a null check here, unlike in the constructor, so teardown
    // copes with one that is absent.
    if (auto* ui = _engine.FindSystem<engine::UISystem>()) ui->HoldPointersForPlayback(false);
    if (auto* recorder = _engine.FindSystem<engine::InputRecorder>()) {
        recorder->flyingBack = false;
        // A seed still waiting for a PLAY that never came must not reach the player's next run.
        recorder->SetNextSeed(std::nullopt);
        // A flight dropped midway is still being recorded; it is abandoned before the player's
        // last run goes back in.
        if (recorder->recording()) recorder->Abandon();
        if (_playersLastRun) recorder->SetLastRun(*_playersLastRun);
    }
    Vantor::RunRecorder::ApplySteeringSettings(_playersSettings);
    engine::PlayerPrefs::SetInt(kTutorialKey, _playersTutorialSeen ? 1 : 0);
    _engine.isMobilePlatform = _playersMobile;
    engine::VirtualInput::SwitchActiveInputMethod(_playersInputMethod);
}

void ReplayPilot::Load() {
    Vantor::RunRecorder::ApplySteeringSettings(_replay.settings);
    engine::PlayerPrefs::SetInt(kTutorialKey, 1);
    // A run flown on a phone is flown again with the phone's controls, wherever it is watched.
    _engine.isMobilePlatform = _replay.mobile;
    engine::VirtualInput::SwitchActiveInputMethod(_replay.mobile ? engine::ActiveInputMethod::Touch
                                                                 : engine::ActiveInputMethod::Hardware);
    // A width of 0 means the frame carries no screen size, and the current one stays.
    if (!_replay.frames.empty() && _replay.frames.front().screenWidth > 0)
        _engine.System<engine::UISystem>().SetScreenSize(_replay.frames.front().screenWidth,
                                                         _replay.frames.front().screenHeight);
    // The level open now may have a RunRecorder too. It is remembered so that TryPressPlay does
    // not take it for the new level's while the scene loads.
    _levelBefore = _engine.FindObjectOfType<Vantor::RunRecorder>();
    MainManager::Instance()->iTargetLevel = _replay.level;
    engine::SceneManager::LoadScene("Game");
}

// The frames before PLAY last as long, on average, as the player's did, so the level's start
// has gone as far when PLAY is pressed whatever the frame rate of the recording.
float ReplayPilot::LoadingFrameSeconds(float fallback) const {
    // Without a usable wait in the recording there is no average to take.
    if (_replay.framesBeforePlay == 0 || _replay.secondsBeforePlay <= 0.0f) return fallback;
    const float average = _replay.secondsBeforePlay / static_cast<float>(_replay.framesBeforePlay);
    // Kept between 1/240 s and 0.1 s: 3 s over 180 frames gives 1/60 s, while 10 s over 20 frames
    // would give 0.5 s and is cut to 0.1 s.
    return average < 1.0f / 240.0f ? 1.0f / 240.0f : average > 0.1f ? 0.1f : average;
}

// Failed is final: StepFrame does nothing more once it is set. A result may still be stored
// afterwards, as FlyFrame does for a flight that ended early.
void ReplayPilot::Fail(std::string problem) {
    _phase = Phase::Failed;
    _problem = std::move(problem);
}

// False means either "not yet" or "failed"; StepFrame tells them apart by the phase.
bool ReplayPilot::TryPressPlay() {
    if (MainManager::Instance()->iCurrentLevel != _replay.level) return false;
    auto* run = _engine.FindObjectOfType<Vantor::RunRecorder>();
    if (!run || run == _levelBefore.get()) return false;
    // PLAY is pressed in the very frame it was pressed in the run: the level's start (its
    // timers, the menu's entrance) is then where it was.
    const long long due = _replay.framesBeforePlay;
    if (run->FramesOpen() < due) return false;
    // The frame has to match exactly. With PLAY due at frame 90, frame 89 waits, frame 90 presses,
    // and frame 91 fails because the moment has passed.
    if (run->FramesOpen() > due || !engine::GameObject::Find("PlayButton")) {
        Fail("PLAY cannot be pressed " + std::to_string(due) + " frames after level " +
             std::to_string(_replay.level) + " opens, as it was in the recording");
        return false;
    }
    // The recorded list of present pickups fits only a level that holds as many.
    if (run->PickupsPresent().size() != _replay.present.size()) {
        Fail("level " + std::to_string(_replay.level) + " holds " +
             std::to_string(run->PickupsPresent().size()) + " pickups, the recording " +
             std::to_string(_replay.present.size()) + ": the level has changed since");
        return false;
    }
    run->SetPickupsPresent(_replay.present);
    auto& recorder = _engine.System<engine::InputRecorder>();
    // The seed goes in before the click, since the click starts the run that takes it.
    recorder.SetNextSeed(_replay.seed);
    // The run's player may have skipped the menu's entrance with a press the recording does not
    // keep (it starts at PLAY): the menu is skipped here too, which moves nothing in the level.
    if (auto* entrance = _engine.FindObjectOfType<Vantor::MenuFadeInController>()) entrance->SkipEntrance();
    // The click alone proves little: the recorder must also have started, or FlyFrame would take
    // the run for ended after its first frame. On failure the unused seed is withdrawn.
    if (!engine::UISystem::Current().ClickObjectNamed("PlayButton") || !recorder.recording()) {
        recorder.SetNextSeed(std::nullopt);
        Fail("PLAY does not answer " + std::to_string(due) + " frames after level " +
             std::to_string(_replay.level) + " opens, as it did in the recording");
        return false;
    }
    engine::TimeState& clock = _engine.Clock();
    // The loading frames left their own remainder in the accumulator, and it decides when physics
    // steps fall. With a step of 0.02 s and a frame of 0.016 s, a remainder of 0.015 gives one
    // step at once, a remainder of 0 gives none.
    clock.fixedAccumulator = _replay.fixedAccumulator;
    clock.fixedDeltaTime = _replay.fixedDeltaTime;
    clock.maximumDeltaTime = _replay.maximumDeltaTime;
    clock.timeScale = _replay.timeScale;
    return true;
}

void ReplayPilot::FlyFrame() {
    // Needs _next below the frame count. StepFrame turns away an empty recording, and the last
    // frame leads to Done or Failed below, so no call comes after it.
    const engine::ReplayFrame& frame = _replay.frames[_next];
    auto& ui = _engine.System<engine::UISystem>();
    // Screen size first, then pointer events, then device input: they must be in place before Step
    // runs the frame.
    if (frame.screenWidth > 0 &&
        (frame.screenWidth != ui.screenWidth() || frame.screenHeight != ui.screenHeight()))
        ui.SetScreenSize(frame.screenWidth, frame.screenHeight);
    for (const engine::UIPointerEvent& event : frame.pointerEvents) ui.Deliver(event);
    auto& device = _engine.System<engine::InputDevice>();
    device.PlayFrame(&frame.input);
    _engine.Step(frame.realDelta);
    // Null ends the playback of this frame, so the device holds no pointer into the recording
    // between steps.
    device.PlayFrame(nullptr);
    ++_next;

    auto& recorder = _engine.System<engine::InputRecorder>();
    // The recorder stops when the run ends. For 500 recorded frames, stopping after 500 is Done;
    // stopping after 480, or still recording after 500, is a failure.
    if (recorder.recording()) {
        if (_next == _replay.frames.size())
            Fail("the flight had not ended after the recording's last frame (" + std::to_string(_next) + ")");
        return;
    }
    if (_next < _replay.frames.size()) {
        Fail("the flight ended at frame " + std::to_string(_next) + " of " +
             std::to_string(_replay.frames.size()));
    } else {
        _phase = Phase::Done;
    }
    // Kept after an early end too, so Differences can compare the results as well as name the
    // problem.
    if (recorder.lastRun()) _flown = recorder.lastRun()->result;
}

bool ReplayPilot::StepFrame(float loadingSeconds) {
    switch (_phase) {
        case Phase::Loading: {
            // No engine step happens on the call that presses PLAY; the first recorded frame is
            // flown by the next call.
            if (TryPressPlay()) {
                _phase = Phase::Flying;
                if (_replay.frames.empty()) Fail("the recording holds no frame");
                return _phase == Phase::Flying;
            }
            if (_phase == Phase::Failed) return false;
            // Both sides count in `loadingSeconds`, not in the time really stepped, so this is a
            // limit on frames: at 1/60 s with PLAY due at frame 120, about 1800 + 120.
            if (_loadingSeconds >
                kMaxLoadingSeconds + static_cast<float>(_replay.framesBeforePlay) * loadingSeconds) {
                Fail("level " + std::to_string(_replay.level) + " did not offer PLAY within " +
                     std::to_string(static_cast<int>(kMaxLoadingSeconds)) + " s");
                return false;
            }
            // Nothing the player does reaches the level while it loads for the recording; the
            // last second before PLAY holds what the devices held going into the run.
            static const engine::DeviceFrame kStill;
            auto* run = _engine.FindObjectOfType<Vantor::RunRecorder>();
            // Counted in frames: with PLAY due at frame 200, the recorded held input plays from
            // frame 140 on.
            const bool lastSecond =
                run && run != _levelBefore.get() &&
                run->FramesOpen() + 60 >= static_cast<long long>(_replay.framesBeforePlay);
            auto& device = _engine.System<engine::InputDevice>();
            device.PlayFrame(lastSecond ? &_replay.inputBeforePlay : &kStill);
            _engine.Step(LoadingFrameSeconds(loadingSeconds));
            device.PlayFrame(nullptr);
            _loadingSeconds += loadingSeconds;
            return true;
        }
        case Phase::Flying:
            FlyFrame();
            return _phase == Phase::Flying;
        case Phase::Done:
        case Phase::Failed:
            return false;
    }
    return false;
}

void ReplayPilot::FlyToTheEnd() {
    // This comes to an end because loading has its limit and flying uses up one recorded frame per
    // step.
    while (StepFrame()) {
    }
}

std::string ReplayPilot::Differences() const {
    // With no result to compare, the reason for the failure is the whole answer.
    if (!_flown) return _problem.empty() ? "the flight never ended" : _problem;
    const engine::ReplayResult& want = _replay.result;
    const engine::ReplayResult& got = *_flown;
    std::string out;
    const auto add = [&out](const std::string& phrase) { out += (out.empty() ? "" : "; ") + phrase; };
    if (got.end != want.end)
        add(std::string("it ends ") + engine::ReplayEndName(got.end) + ", recorded " +
            engine::ReplayEndName(want.end));
    if (got.score != want.score)
        add("score " + std::to_string(got.score) + ", recorded " + std::to_string(want.score));
    if (got.stars != want.stars)
        add("stars " + std::to_string(got.stars) + ", recorded " + std::to_string(want.stars));
    if (got.livesLeft != want.livesLeft)
        add("lives left " + std::to_string(got.livesLeft) + ", recorded " + std::to_string(want.livesLeft));
    // Compared exactly, so times less than a millisecond apart are reported though they may print
    // alike.
    if (got.seconds != want.seconds) {
        char text[96];
        std::snprintf(text, sizeof text, "time %.3f s, recorded %.3f s", static_cast<double>(got.seconds),
                      static_cast<double>(want.seconds));
        add(text);
    }
    if (got.poseHash != want.poseHash) {
        char text[96];
        std::snprintf(text, sizeof text, "final pose %016llx, recorded %016llx",
                      static_cast<unsigned long long>(got.poseHash),
                      static_cast<unsigned long long>(want.poseHash));
        add(text);
    }
    // The problem goes last, after the differences it may explain.
    if (!_problem.empty()) add(_problem);
    return out;
}

}  // namespace content
