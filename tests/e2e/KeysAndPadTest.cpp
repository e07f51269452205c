// The game played without a pointer: every screen by the keyboard or the gamepad, the
// aeroplane by the arrows, and the mouse's capture while it steers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flight/AeroplaneController.h"
#include "flight/ControlsPrefs.h"
#include "fuel/FuelController.h"
#include "platform/ads/AdsSystem.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/InputDevice.h"
#include "platform/input/KeyCode.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UISystem.h"
#include "play/StartLevelController.h"
#include "tests/e2e/TestLevelRoute.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Time;
using Vantor::ControlsPrefs;

bool Shown(const char* name) {
    return GameObject::Find(name) != nullptr;
}

bool PointerCaptured() {
    auto* device = engine::Engine::Current().FindSystem<engine::InputDevice>();
    return device && device->pointerCaptureRequested();
}

std::string Focused() {
    const engine::Selectable* focused = engine::UISystem::Current().focus().selected();
    return focused ? focused->gameObject().name : "";
}

class KeysTest : public e2e::TestLevelTest {
protected:
    KeysTest() {
        ControlsPrefs::ForgetForNewRun();
        engine::PlayerPrefs::SetInt("TUTORIAL", 1);  // no tutorial pause in these runs
    }
    ~KeysTest() override { ControlsPrefs::ForgetForNewRun(); }

    engine::InputDevice& input() { return engine().System<engine::InputDevice>(); }
    void Press(KeyCode key) {
        input().SetKey(key, true);
        StepFrames(1);
        input().SetKey(key, false);
        StepFrames(2);
    }
    void Press(std::initializer_list<KeyCode> keys) {
        for (KeyCode key : keys) Press(key);
    }
    // The focus settles on `name` once its screen is up and its controls answer.
    bool FocusComesTo(const char* name, float seconds = 6.0f) {
        return StepUntil([&] { return Focused() == name; }, seconds);
    }
    AeroplaneController& Plane() {
        return *GameObject::Find("Aeroplane")->GetComponent<AeroplaneController>();
    }
};

TEST_F(KeysTest, FromTheMenusIntoFlightAndBackByKeysAlone) {
    StartGame();
    engine::SceneManager::LoadScene("Game");
    StepFrames(2);

    // Main menu: START is where the focus starts; the level select's BACK answers Escape.
    ASSERT_TRUE(FocusComesTo("StartButton"));
    Press(KeyCode::Return);
    ASSERT_TRUE(Shown("LevelSelect"));
    Press(KeyCode::Escape);
    EXPECT_FALSE(Shown("LevelSelect"));
    ASSERT_TRUE(FocusComesTo("StartButton"));
    Press(KeyCode::Space);
    ASSERT_TRUE(FocusComesTo("Level 1")) << "the level to play next";
    Press(KeyCode::Return);

    // The level's start menu; its controls panel chosen and closed by keys.
    ASSERT_TRUE(FocusComesTo("PlayButton", 12.0f));
    StepSeconds(0.6f);  // CONTROLS comes in after PLAY
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "ControlsButton");
    Press(KeyCode::Return);
    ASSERT_TRUE(Shown("ControlsSettings"));
    EXPECT_EQ(Focused(), "ClassicControls");
    Press({KeyCode::DownArrow, KeyCode::Return});
    EXPECT_TRUE(ControlsPrefs::IsMouseEnabled());
    Press(KeyCode::Escape);
    EXPECT_FALSE(Shown("ControlsSettings"));
    EXPECT_EQ(Focused(), "ControlsButton") << "back where it was";
    EXPECT_FALSE(PointerCaptured()) << "the pointer is the menus'";
    Press({KeyCode::UpArrow, KeyCode::Return});
    auto* start = engine::FindObjectOfType<Vantor::StartLevelController>();
    ASSERT_TRUE(StepUntil([&] { return start->levelStarted(); }, 2.0f));

    // Flying with mouse steering chosen holds the pointer; the pause lets it go.
    EXPECT_TRUE(StepUntil([] { return PointerCaptured(); }, 1.0f));
    StepSeconds(4.0f);  // off the platform and climbing
    Press(KeyCode::Escape);
    ASSERT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(PointerCaptured());
    EXPECT_EQ(Focused(), "Resume");
    Press(KeyCode::GamepadA);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(StepUntil([] { return PointerCaptured(); }, 0.5f));

    // The arrows fly beside W/A/S/D and press nothing on the screen meanwhile.
    input().SetKey(KeyCode::LeftArrow, true);
    EXPECT_TRUE(StepUntil([&] { return Plane().RollAngle() < -0.3f; }, 4.0f)) << "banks left";
    input().SetKey(KeyCode::LeftArrow, false);
    StepSeconds(2.0f);
    input().SetKey(KeyCode::UpArrow, true);
    EXPECT_TRUE(StepUntil([&] { return Plane().transform().forward().y < -0.15f; }, 4.0f)) << "dives";
    input().SetKey(KeyCode::UpArrow, false);
    input().SetKey(KeyCode::DownArrow, true);
    EXPECT_TRUE(StepUntil([&] { return Plane().transform().forward().y > 0.15f; }, 4.0f)) << "climbs";
    input().SetKey(KeyCode::DownArrow, false);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // The help card opens on H and closes on Escape, without pausing on the way out.
    Press(KeyCode::H);
    ASSERT_TRUE(Shown("Controls"));
    EXPECT_EQ(Focused(), "ControlsDone");
    Press(KeyCode::Escape);
    EXPECT_FALSE(Shown("Controls"));
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // Classic steering lets the pointer go in flight too.
    ControlsPrefs::SetIsMouseEnabled(false);
    StepFrames(2);
    EXPECT_FALSE(PointerCaptured());

    // Paused again, down to MAIN MENU: the game scene comes back at its main menu.
    Press({KeyCode::Escape, KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::Return});
    EXPECT_EQ(log().Count("GoMainMenu"), 1);
    EXPECT_TRUE(FocusComesTo("StartButton"));
}

// PLAY pressed the moment it can be: the start menu leaves whole, and the brake key (Space,
// which presses a focused control) finds nothing to press on the way up.
TEST_F(KeysTest, APromptPlayLeavesNothingOfTheStartMenuToPress) {
    StartGame();
    engine::SceneManager::LoadScene("Game");
    StepFrames(2);
    ASSERT_TRUE(FocusComesTo("StartButton"));
    Press(KeyCode::Return);
    ASSERT_TRUE(FocusComesTo("Level 1"));
    Press(KeyCode::Return);
    ASSERT_TRUE(FocusComesTo("PlayButton", 12.0f));
    Press(KeyCode::Return);
    StepSeconds(1.0f);  // when CONTROLS would have come in
    EXPECT_EQ(Focused(), "");
    Press(KeyCode::Space);
    EXPECT_FALSE(Shown("ControlsSettings"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The screens of a level's end, by the gamepad and by keys: each starts on its main choice and
// backs out through its own way out.
TEST_F(KeysTest, FailureScreenVideoAndEndPopupByPad) {
    engine::AdsSystem::Current().settings.houseVideoSeconds = 2.0f;
    LoadTestLevel();
    StepSeconds(1.5f);
    engine::FindObjectOfType<Vantor::FuelController>()->SetFuelAmount(0.001f);
    ASSERT_TRUE(FocusComesTo("FuelReviveButton"));
    Press(KeyCode::GamepadA);
    ASSERT_TRUE(FocusComesTo("House Ad Close", 2.0f)) << "the video's own screen on top";
    Press(KeyCode::GamepadB);
    EXPECT_TRUE(Shown("House Ad")) << "the back key does not forfeit the reward";
    Press(KeyCode::GamepadA);
    EXPECT_FALSE(Shown("House Ad")) << "its close button, pressed, closes it early";
    ASSERT_TRUE(FocusComesTo("FuelReviveButton", 2.0f));
    Press(KeyCode::GamepadB);
    EXPECT_TRUE(Shown("LevelFailMenu")) << "the back key never gives the revive up";
    Press({KeyCode::GamepadDPadDown, KeyCode::GamepadA});  // GIVE UP, chosen
    ASSERT_TRUE(FocusComesTo("Restart")) << "the failed popup's TRY AGAIN";
    EXPECT_NE(GameObject::Find("FailedButtons"), nullptr);
    Press({KeyCode::GamepadDPadRight, KeyCode::GamepadA});
    EXPECT_EQ(log().Count("GoMainMenu"), 1);
}

TEST_F(KeysTest, TheVideosBackKeyClosesItOnceTheRewardIsEarned) {
    engine::AdsSystem::Current().settings.houseVideoSeconds = 2.0f;
    LoadTestLevel();
    StepSeconds(1.5f);
    engine::FindObjectOfType<Vantor::FuelController>()->SetFuelAmount(0.001f);
    ASSERT_TRUE(FocusComesTo("FuelReviveButton"));
    Press(KeyCode::Return);
    ASSERT_TRUE(FocusComesTo("House Ad Close", 2.0f));
    StepSeconds(2.5f);
    Press(KeyCode::Escape);
    EXPECT_FALSE(Shown("House Ad"));
    EXPECT_TRUE(StepUntil([] { return !Shown("LevelFailMenu"); }, 2.0f)) << "revived";
    EXPECT_FALSE(Shown("PausePanel"));
}

TEST_F(KeysTest, TheCompletedPopupStartsOnNextAndBacksOutToTheMenu) {
    LoadTestLevel();
    StepSeconds(1.5f);
    for (int i = 0; i < 3; ++i) {
        e2e::PlaceAeroplane(*aeroplane, e2e::kTestLevelTargets[i], {0.0f, 0.0f, 5.0f});
        ASSERT_TRUE(StepUntil([&] { return tracker->numPickupsCollected() == i + 1; }, 1.0f)) << i;
        if (i == 2) break;
        e2e::PlaceAeroplane(*aeroplane, e2e::kTestLevelShop, {0.0f, 0.0f, 5.0f});
        ASSERT_TRUE(StepUntil([&] { return !hub->bEmpty; }, 1.0f)) << "shop " << i;
    }
    ASSERT_TRUE(FocusComesTo("Next", 4.0f));
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the popup's pause stops only the music";
    // SCORES opens the leaderboard over the popup; its back key closes it again.
    Press({KeyCode::DownArrow, KeyCode::RightArrow});
    ASSERT_EQ(Focused(), "Leaderboard");
    Press(KeyCode::Return);
    ASSERT_TRUE(FocusComesTo("Leaderboard Close", 2.0f));
    Press(KeyCode::Escape);
    EXPECT_FALSE(Shown("Leaderboard Overlay"));
    ASSERT_TRUE(FocusComesTo("Leaderboard", 1.0f)) << "back where it was";
    EXPECT_EQ(log().Count("GoMainMenu"), 0);
    Press(KeyCode::Escape);
    EXPECT_EQ(log().Count("GoMainMenu"), 1);
    EXPECT_FALSE(Shown("PausePanel")) << "the back key left the popup, not into a pause";
}

}  // namespace
