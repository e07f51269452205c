// Every run is recorded from PLAY to its end, and flown again from the recording alone it ends
// exactly as it did: same score, stars, lives, time and the aeroplane's final pose to the bit.
// A recording with one input changed or a result edited does not.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "content/ReplayPilot.h"
#include "flight/ControlsPrefs.h"
#include "hub/PreferenceKeys.h"
#include "platform/core/Application.h"
#include "platform/input/InputDevice.h"
#include "platform/input/VirtualInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/replay/InputRecorder.h"
#include "platform/replay/ReplayCodec.h"
#include "platform/ui/TouchScreen.h"
#include "platform/ui/UISystem.h"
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
        const LevelOutcome outcome =
            FlyToTheEnd([&] { pilot.Tick(kFrame); }, [&] { return pilot.pressedPlay(); });
        EXPECT_TRUE(outcome.ended) << outcome.Describe();
        return LastRun();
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

TEST_F(ReplayTest, ACompletedRunOnTheTouchStickFliesAgainToTheSameEnd) {
    const engine::Replay run = FlyOnTouch(0, 5);
    ASSERT_EQ(run.result.end, engine::ReplayEnd::Completed);
    EXPECT_TRUE(run.mobile);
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

}  // namespace
