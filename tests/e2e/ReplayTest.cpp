// Every run is recorded from PLAY to its end, and flown again from the recording alone it ends
// exactly as it did: same score, stars, lives, time and the aeroplane's final pose to the bit.
// A recording with one input changed or a result edited does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "content/ReplayPilot.h"
#include "content/ReplayTheatre.h"
#include "flight/ControlsPrefs.h"
#include "hub/MainManager.h"
#include "hub/PreferenceKeys.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputDevice.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/replay/InputRecorder.h"
#include "platform/replay/ReplayCodec.h"
#include "platform/replay/RunStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TouchScreen.h"
#include "platform/ui/UISystem.h"
#include "play/GhostFlight.h"
#include "play/RunRecorder.h"
#include "tests/support/LevelRunFixture.h"
#include "tests/support/NovicePilot.h"

namespace {

using testsupport::LevelOutcome;
using testsupport::NovicePilot;

class ReplayTest : public testsupport::LevelRunTest {
protected:
    ReplayTest() {
        Vantor::ControlsPrefs::ForgetForNewRun();
        // A player who has been asked for a review already: the prompt would cover PLAY.
        engine::PlayerPrefs::SetInt(std::string(prefkeys::kReviewAsked), 1);
    }
    ~ReplayTest() override { Vantor::ControlsPrefs::ForgetForNewRun(); }

    // A novice flies the level on keys (clicking with the mouse) to its end; the run it
    // leaves behind.
    engine::Replay FlyOnKeys(int level, unsigned seed) {
        OpenLevel(level, seed);
        auto& device = engine().System<engine::InputDevice>();
        NovicePilot pilot(std::make_unique<testsupport::KeyboardHands>(device, engine::UISystem::Current()),
                          seed);
        const LevelOutcome outcome =
            FlyToTheEnd([&] { pilot.Tick(kFrame); }, [&] { return pilot.pressedPlay(); });
        EXPECT_TRUE(outcome.ended) << outcome.Describe();
        return LastRun();
    }

    engine::Replay FlyOnTouch(int level, unsigned seed) {
        OpenLevel(level, seed, [] {
            engine::Application::SetMobilePlatform(true);
            engine::VirtualInput::SwitchActiveInputMethod(engine::ActiveInputMethod::Touch);
            engine::UISystem::Current().SetScreenSize(844, 390);
        });
        engine::TouchScreen screen(engine().System<engine::InputDevice>(), engine::UISystem::Current());
        NovicePilot pilot(std::make_unique<testsupport::TouchHands>(screen), seed);
        auto& device = engine().System<engine::InputDevice>();
        int frame = 0;
        const LevelOutcome outcome = FlyToTheEnd(
            [&] {
                TiltTheHands(device, ++frame);
                pilot.Tick(kFrame);
            },
            [&] { return pilot.pressedPlay(); });
        EXPECT_TRUE(outcome.ended) << outcome.Describe();
        return LastRun();
    }

    // A phone in the hands: a new tilt reading every frame, swaying a little.
    static void TiltTheHands(engine::InputDevice& device, int frame) {
        const float sway = 0.25f * std::sin(0.05f * static_cast<float>(frame));
        device.SetAcceleration({sway, -0.7f, -0.71f});
    }

    engine::Replay LastRun() {
        // The end popup has opened; a few frames more change nothing in the recording.
        StepFrames(10);
        const auto& last = engine().System<engine::InputRecorder>().lastRun();
        EXPECT_TRUE(last.has_value()) << "no run was recorded";
        return last ? *last : engine::Replay{};
    }

    // Flies a recording again in this game, as watching it does.
    std::unique_ptr<content::ReplayPilot> FlyAgain(const engine::Replay& replay) {
        auto pilot = std::make_unique<content::ReplayPilot>(engine(), replay);
        pilot->FlyToTheEnd();
        return pilot;
    }
};

TEST_F(ReplayTest, ACompletedRunOnKeysFliesAgainToTheSameEnd) {
    const engine::Replay run = FlyOnKeys(0, 3);
    ASSERT_EQ(run.result.end, engine::ReplayEnd::Completed);
    EXPECT_GT(run.result.score, 0);
    // Through the file format and back, as a shared replay travels.
    std::string problem;
    const auto decoded = engine::ReplayCodec::Decode(engine::ReplayCodec::Encode(run), problem);
    ASSERT_TRUE(decoded) << problem;
    ASSERT_EQ(*decoded, run);

    const auto pilot = FlyAgain(*decoded);
    EXPECT_TRUE(pilot->EndsAsRecorded()) << pilot->Differences();
}

// The tilt readings of a phone that steers by the stick steer nothing: they are left out, and
// the run flies again to the same end without them.
TEST_F(ReplayTest, ACompletedRunOnTheTouchStickFliesAgainToTheSameEnd) {
    const engine::Replay run = FlyOnTouch(0, 5);
    ASSERT_EQ(run.result.end, engine::ReplayEnd::Completed);
    EXPECT_TRUE(run.mobile);
    for (const engine::ReplayFrame& frame : run.frames)
        ASSERT_EQ(frame.input.acceleration, engine::Vector3());
    const auto pilot = FlyAgain(run);
    EXPECT_TRUE(pilot->EndsAsRecorded()) << pilot->Differences();
}

// A shared replay that was tampered with does not fly to what it claims: one key flipped in
// one frame sends the aeroplane elsewhere (another end, another frame, another pose); a score written over
// does not match the score the flight earns.
TEST_F(ReplayTest, ATamperedRunDoesNotEndAsItClaims) {
    const engine::Replay run = FlyOnKeys(0, 3);
    ASSERT_EQ(run.result.end, engine::ReplayEnd::Completed);

    engine::Replay flipped = run;
    const int keys[] = {static_cast<int>(engine::KeyCode::A), static_cast<int>(engine::KeyCode::D),
                        static_cast<int>(engine::KeyCode::W), static_cast<int>(engine::KeyCode::S)};
    bool done = false;
    for (size_t i = flipped.frames.size() / 3; i < flipped.frames.size() && !done; ++i) {
        for (int key : keys) {
            if (!flipped.frames[i].input.KeyHeld(key)) continue;
            flipped.frames[i].input.SetKeyHeld(key, false);
            done = true;
            break;
        }
    }
    ASSERT_TRUE(done) << "the novice never held a steering key";
    const auto flippedFlight = FlyAgain(flipped);
    EXPECT_FALSE(flippedFlight->EndsAsRecorded());
    EXPECT_FALSE(flippedFlight->Differences().empty());

    engine::Replay edited = run;
    edited.result.score += 1000;
    const auto editedFlight = FlyAgain(edited);
    EXPECT_FALSE(editedFlight->EndsAsRecorded());
    EXPECT_NE(editedFlight->Differences().find("score"), std::string::npos) << editedFlight->Differences();

    // Untouched, the same recording still flies true after both.
    EXPECT_TRUE(FlyAgain(run)->EndsAsRecorded());
}

// The level open again, as the end popup's restart opens it.
void ReopenLevel(engine::Engine& game, int level) {
    MainManager::Instance()->iTargetLevel = level;
    engine::SceneManager::LoadScene("Game");
    game.StepFrames(3, 1.0f / 60.0f);
}

// Flying a level completed before, a see-through aeroplane flies the best run from PLAY on:
// it follows the path that run flew, collides with nothing, and a new run flies the same with
// it or without it.
TEST_F(ReplayTest, TheGhostFliesTheBestRunAndNeverChangesANewOne) {
    const engine::Replay best = FlyOnKeys(0, 3);
    ASSERT_EQ(best.result.end, engine::ReplayEnd::Completed);
    const engine::RunStore store(engine::RunStore::FolderBeside(prefsPath()));
    const auto kept = store.Best(0);
    ASSERT_TRUE(kept) << "the completed run was not kept as the level's best";
    EXPECT_EQ(kept->replay, best);
    ASSERT_FALSE(kept->path.empty());

    struct NewRun {
        engine::Replay run;
        float farthestFromThePath = 0.0f;   // the ghost from the best run's path at the same time
        float farthestFromTheGhost = 0.0f;  // the new aeroplane from the ghost
        int framesWithGhost = 0;
    };
    const auto flyANewRun = [&] {
        ReopenLevel(engine(), 0);
        NewRun out;
        auto& device = engine().System<engine::InputDevice>();
        NovicePilot pilot(std::make_unique<testsupport::KeyboardHands>(device, engine::UISystem::Current()),
                          11);
        auto& recorder = engine().System<engine::InputRecorder>();
        const auto* flight = engine().FindObjectOfType<Vantor::GhostFlight>();
        const LevelOutcome outcome = FlyToTheEnd(
            [&] {
                pilot.Tick(kFrame);
                engine::GameObject* ghost = flight ? flight->ghost() : nullptr;
                if (!ghost || !ghost->activeInHierarchy() || !recorder.recording()) return;
                ++out.framesWithGhost;
                // The sample of the best run nearest in time.
                const float now = recorder.gameSeconds();
                float nearest = 1e9f;
                for (const engine::PathSample& s : kept->path)
                    if (std::abs(s.seconds - now) < 0.04f)
                        nearest = std::min(nearest, (s.position - ghost->transform().position()).magnitude());
                out.farthestFromThePath = std::max(out.farthestFromThePath, nearest);
                const auto* aeroplane = engine::GameObject::FindWithTag("Player");
                out.farthestFromTheGhost =
                    std::max(out.farthestFromTheGhost,
                             (aeroplane->transform().position() - ghost->transform().position()).magnitude());
                EXPECT_TRUE(ghost->GetComponentsInChildren<engine::Collider>(true).empty());
            },
            [&] { return pilot.pressedPlay(); });
        EXPECT_TRUE(outcome.ended) << outcome.Describe();
        out.run = LastRun();
        return out;
    };
    const NewRun raced = flyANewRun();
    EXPECT_GT(raced.framesWithGhost, 600) << "the ghost did not fly";
    EXPECT_LT(raced.farthestFromThePath, 0.5f) << "the ghost left the best run's path";
    EXPECT_GT(raced.farthestFromTheGhost, 5.0f) << "the new run flew the best run's way";

    // The run raced beside the ghost, flown again from its inputs alone (with no ghost), ends
    // the same to the bit: the ghost touched nothing of it.
    const auto again = FlyAgain(raced.run);
    EXPECT_TRUE(again->EndsAsRecorded()) << "the ghost changed the run: " << again->Differences();

    engine::PlayerPrefs::SetInt(std::string(prefkeys::kGhostEnabled), 0);
    ReopenLevel(engine(), 0);
    const auto* off = engine().FindObjectOfType<Vantor::GhostFlight>();
    ASSERT_TRUE(off);
    EXPECT_EQ(off->ghost(), nullptr) << "a ghost came though ghosts are switched off";
}

// A mouse click as the window delivers one, on a named widget: the pointer moves there, the
// button goes down and, a frame later, up.
void ClickWithTheMouse(engine::Engine& game, const std::string& name, bool throughTheTheatre) {
    engine::GameObject* object = engine::GameObject::Find(name);
    ASSERT_NE(object, nullptr) << "no " << name << " on the screen";
    const auto corners = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const engine::Vector2 at{0.5f * (corners[0].x + corners[2].x), 0.5f * (corners[0].y + corners[2].y)};
    auto& device = game.System<engine::InputDevice>();
    auto& ui = engine::UISystem::Current();
    const auto step = [&] {
        if (throughTheTheatre)
            content::ReplayTheatre::StepGame(game, 1.0f / 60.0f);
        else
            game.Step(1.0f / 60.0f);
    };
    device.SetPointer(at);
    ui.PointerMove(-1, at);
    device.SetMouseButton(0, true);
    ui.PointerDown(-1, at);
    step();
    device.SetMouseButton(0, false);
    ui.PointerUp(-1, at);
    step();
}

// The end popup's WATCH plays the run just flown in the real scene with its HUD; the bar's
// 2x and PAUSE answer the player's mouse while the recording has the game's; the watched run
// ends with the same score and final pose; LEAVE goes back to the main menu.
TEST_F(ReplayTest, TheEndPopupsWatchPlaysTheRunAgainToTheSameEnd) {
    const engine::Replay run = FlyOnKeys(0, 3);
    ASSERT_EQ(run.result.end, engine::ReplayEnd::Completed);
    ClickWithTheMouse(engine(), "Watch", true);
    auto& theatre = engine().System<content::ReplayTheatre>();
    ASSERT_TRUE(theatre.watching());

    // Into the flight at 1x, then the player asks for 2x on the bar.
    for (int i = 0; i < 60 * 8; ++i) content::ReplayTheatre::StepGame(engine(), kFrame);
    ASSERT_TRUE(theatre.pilot());
    ASSERT_EQ(theatre.pilot()->phase(), content::ReplayPilot::Phase::Flying) << theatre.pilot()->problem();
    EXPECT_TRUE(engine::GameObject::Find("ScoreText")) << "the HUD shows while watching";
    ClickWithTheMouse(engine(), "ReplaySpeed2", true);
    EXPECT_EQ(theatre.speed(), 2);
    size_t before = theatre.pilot()->frameIndex();
    for (int i = 0; i < 30; ++i) content::ReplayTheatre::StepGame(engine(), kFrame);
    EXPECT_EQ(theatre.pilot()->frameIndex() - before, 60u) << "2x flies two recorded frames a frame";

    // Paused, nothing moves; the aeroplane's pose stands.
    ClickWithTheMouse(engine(), "ReplayPause", true);
    ASSERT_TRUE(theatre.paused());
    before = theatre.pilot()->frameIndex();
    const std::uint64_t pose = Vantor::RunRecorder::AeroplaneHash();
    for (int i = 0; i < 60; ++i) content::ReplayTheatre::StepGame(engine(), kFrame);
    EXPECT_EQ(theatre.pilot()->frameIndex(), before);
    EXPECT_EQ(Vantor::RunRecorder::AeroplaneHash(), pose);
    ClickWithTheMouse(engine(), "ReplayPause", true);
    EXPECT_FALSE(theatre.paused());
    ClickWithTheMouse(engine(), "ReplaySpeed4", true);

    for (int i = 0; i < 60 * 300 && !theatre.flightOver(); ++i)
        content::ReplayTheatre::StepGame(engine(), kFrame);
    ASSERT_TRUE(theatre.flightOver());
    EXPECT_TRUE(theatre.pilot()->EndsAsRecorded()) << theatre.pilot()->Differences();
    ASSERT_TRUE(theatre.pilot()->flown());
    EXPECT_EQ(theatre.pilot()->flown()->score, run.result.score);
    EXPECT_EQ(theatre.pilot()->flown()->poseHash, run.result.poseHash);

    ClickWithTheMouse(engine(), "ReplayLeave", true);
    for (int i = 0; i < 5; ++i) content::ReplayTheatre::StepGame(engine(), kFrame);
    EXPECT_FALSE(theatre.watching());
    EXPECT_EQ(engine::GameObject::Find("ReplayBar"), nullptr);
    EXPECT_EQ(MainManager::Instance()->iTargetLevel, -1);
    // The player's last run is still the one flown, not the one watched.
    ASSERT_TRUE(engine().System<engine::InputRecorder>().lastRun());
    EXPECT_EQ(*engine().System<engine::InputRecorder>().lastRun(), run);
}

// The level select offers the best run of a completed level: its WATCH badge plays it to the
// end it had.
TEST_F(ReplayTest, TheLevelSelectPlaysALevelsBestRun) {
    const engine::Replay run = FlyOnKeys(0, 3);
    ASSERT_EQ(run.result.end, engine::ReplayEnd::Completed);
    ClickWithTheMouse(engine(), "Menu", false);
    StepFrames(30);
    ASSERT_TRUE(engine::GameObject::Find("StartButton")) << "not back at the main menu";
    EXPECT_EQ(engine::GameObject::Find("WatchBest"), nullptr) << "the badge shows before the level select";
    ClickWithTheMouse(engine(), "StartButton", false);
    StepFrames(30);
    ClickWithTheMouse(engine(), "WatchBest", true);
    auto& theatre = engine().System<content::ReplayTheatre>();
    ASSERT_TRUE(theatre.watching());
    theatre.SetSpeed(4);
    for (int i = 0; i < 60 * 300 && !theatre.flightOver(); ++i)
        content::ReplayTheatre::StepGame(engine(), kFrame);
    ASSERT_TRUE(theatre.flightOver());
    EXPECT_TRUE(theatre.pilot()->EndsAsRecorded()) << theatre.pilot()->Differences();
}

// Steering by tilt, the readings are the steering: they are kept, and flying the run again
// from them ends where it ended (here leaving through the pause menu, tapped with a finger).
TEST_F(ReplayTest, ARunSteeredByTiltFliesAgainFromItsReadings) {
    OpenLevel(0, 4, [] {
        engine::Application::SetMobilePlatform(true);
        engine::VirtualInput::SwitchActiveInputMethod(engine::ActiveInputMethod::Touch);
        engine::UISystem::Current().SetScreenSize(844, 390);
        Vantor::ControlsPrefs::SetIsTiltEnabled(true);
    });
    engine::TouchScreen screen(engine().System<engine::InputDevice>(), engine::UISystem::Current());
    auto& device = engine().System<engine::InputDevice>();
    const auto tap = [&](const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        const auto c = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
        const engine::Vector2 at{0.5f * (c[0].x + c[2].x), 0.5f * (c[0].y + c[2].y)};
        screen.Down(1, at);
        StepFrames(2);
        screen.Up(1, at);
        StepFrames(2);
    };
    auto& recorder = engine().System<engine::InputRecorder>();
    int frame = 0;
    for (int i = 0; i < 60 * 20 && !recorder.recording(); ++i) {
        TiltTheHands(device, ++frame);
        if (engine::GameObject::Find("PlayButton") && i % 30 == 29) tap("PlayButton");
        StepFrames(1);
    }
    ASSERT_TRUE(recorder.recording()) << "PLAY was never pressed";
    for (int i = 0; i < 60 * 12; ++i) {
        TiltTheHands(device, ++frame);
        StepFrames(1);
    }
    tap("PauseButton");
    StepFrames(30);
    tap("Menu");
    StepFrames(5);
    ASSERT_FALSE(recorder.recording());
    ASSERT_TRUE(recorder.lastRun());
    const engine::Replay run = *recorder.lastRun();
    EXPECT_EQ(run.result.end, engine::ReplayEnd::Left);
    size_t tilted = 0;
    for (const engine::ReplayFrame& f : run.frames)
        tilted += f.input.acceleration != engine::Vector3() ? 1 : 0;
    EXPECT_GT(tilted, run.frames.size() / 2) << "the tilt readings were not kept";
    const auto again = FlyAgain(run);
    EXPECT_TRUE(again->EndsAsRecorded()) << again->Differences();
    // Without them the same run ends elsewhere: they did steer.
    engine::Replay still = run;
    for (engine::ReplayFrame& f : still.frames) f.input.acceleration = engine::Vector3(0.0f, -0.7f, -0.71f);
    EXPECT_FALSE(FlyAgain(still)->EndsAsRecorded());
}

}  // namespace
