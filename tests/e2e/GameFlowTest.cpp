// The game as a player meets it: splash, main menu, level select, a level and back, on the
// real scenes, physics and frame loop.
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/ui/Text.h"

#include "content/Autopilot.h"
#include "content/GameScenes.h"
#include "content/LevelBuilder.h"
#include "content/SoundSynth.h"
#include "flight/AeroplaneController.h"
#include "fuel/FuelController.h"
#include "hub/MainManager.h"
#include "menus/LevelItem.h"
#include "menus/LevelManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/InputDevice.h"
#include "platform/input/VirtualInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "play/GameProgressTracker.h"
#include "play/StartLevelController.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using State = LevelItem::LevelState;

// Plays the game from the outside: each test clicks objects by name, steps frames, and reads the
// result from the scene tree, the preferences and MainManager. The constructor starts the game,
// and a test then loads a scene itself, so whatever the scene should find, such as saved progress,
// a pending level or touch input, is set before the load. The usual path is OpenGameScene,
// OpenLevelSelect, a click on a level, then PlayButton, and each step needs the screen left by the
// one before. Object names and level titles are part of what is tested, so renaming one in the
// content breaks the lookups here.
class GameFlowTest : public testsupport::EngineTest {
protected:
    GameFlowTest() { StartGame(); }

    // Counts an object as shown when Find returns it. The tests use this for visibility, so it
    // suits objects that get switched off, while proving that something was never built needs a
    // walk through the transforms, as menuPart does below.
    bool Shown(const char* name) { return GameObject::Find(name) != nullptr; }
    bool Click(const char* name) { return engine::UISystem::Current().ClickObjectNamed(name); }

    void OpenGameScene() {
        engine::SceneManager::LoadScene("Game");
        StepFrames(2);
    }
    // Needs the main menu with its start button on screen. The ASSERT macros return from the
    // function they stand in, so this helper must return void, and a failure here leaves the
    // helper rather than the calling test.
    void OpenLevelSelect() {
        ASSERT_TRUE(Click("StartButton"));
        StepFrames(2);
        ASSERT_TRUE(Shown("LevelSelect"));
    }
    LevelManager* Levels() { return engine::FindObjectOfType<LevelManager>(); }
    // Finds the open level as the first switched-on child of Levels under an active GameRoot. Null
    // means no level is open, which is how a test recognises the main menu after leaving a level.
    GameObject* ActiveLevel() {
        for (GameObject* root : engine().ActiveScene().GetRootGameObjects()) {
            if (root->name != "GameRoot" || !root->activeInHierarchy()) continue;
            Transform* levels = root->transform().Find("Levels");
            // The null check sits in the loop condition, so a GameRoot without Levels simply
            // yields no level.
            for (int i = 0; levels && i < levels->childCount(); ++i) {
                if (levels->GetChild(i)->gameObject().activeSelf()) return &levels->GetChild(i)->gameObject();
            }
        }
        return nullptr;
    }
    // Presses play once the start menu lets it and hands the aeroplane to the autopilot.
    void PlayWithAutopilot() {
        // The predicate does the pressing: Click returns false while the button cannot be pressed,
        // so the wait ends with the first press that is accepted, or fails after 12 s.
        ASSERT_TRUE(StepUntil([&] { return Click("PlayButton"); }, 12.0f));
        GameObject::Find("Aeroplane")->AddComponent<content::Autopilot>();
    }
    using Transform = engine::Transform;
};

TEST_F(GameFlowTest, SplashShowsItsTextThenLoadsTheGame) {
    engine::SceneManager::LoadScene(0);
    StepFrames(1);
    EXPECT_EQ(engine().ActiveScene().name(), "Splash");
    EXPECT_FALSE(content::SoundSynth::IsMade("title")) << "the first frames wait for no sound";
    // One frame plus 0.45 s stays just short of the 0.5 s at which the text appears; the next 0.1
    // s steps past it.
    StepSeconds(0.45f);
    EXPECT_FALSE(Shown("Tagline"));
    StepSeconds(0.1f);
    EXPECT_TRUE(Shown("Tagline")) << "the text appears at 0.5 s";
    // The stop at 2.95 s lies between two events, the close at 2.8 s and the load request 0.2 s
    // later at 3.0 s, so the closing animation must be running while Loading is still absent.
    StepSeconds(2.38f);  // 2.95 s
    EXPECT_FALSE(Shown("Loading"));
    // Made on the splash's idle frames: the game scene's load does not stall for its music.
    for (const char* sound : {"title", "menu", "gameplay", "star_3"})
        EXPECT_TRUE(content::SoundSynth::IsMade(sound)) << sound;
    auto* logo = GameObject::Find("LogoPanel")->GetComponent<engine::Animator>();
    EXPECT_EQ(logo->currentState(), "Panel Close") << "the close animation starts at 2.8 s";
    StepSeconds(0.1f);  // 3.05 s
    EXPECT_TRUE(Shown("Loading")) << "the load is requested 0.2 s after the close";
    ASSERT_TRUE(StepUntil([&] { return engine().ActiveScene().name() == "Game"; }, 1.0f));
    StepFrames(1);
    ASSERT_TRUE(Shown("StartButton"));
    EXPECT_TRUE(GameObject::Find("StartButton")->GetComponent<engine::Animator>()->GetBool("Attention"));
}

// The menu's one sound button says how the sound is, switches it, and follows a change made
// elsewhere (an advertisement mutes the game while it plays).
TEST_F(GameFlowTest, TheSoundButtonShowsAndSwitchesTheSound) {
    OpenGameScene();
    // Looks the label up afresh on each call, so it gives the text as it stands after the latest
    // frame.
    auto label = [] {
        return GameObject::Find("SoundToggle")
            ->transform()
            .Find("Label")
            ->gameObject()
            .GetComponent<engine::Text>()
            ->text;
    };
    EXPECT_EQ(label(), "SOUND: ON");
    ASSERT_TRUE(Click("SoundToggle"));
    StepFrames(1);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_EQ(label(), "SOUND: OFF");
    ASSERT_TRUE(Click("SoundToggle"));
    StepFrames(1);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(label(), "SOUND: ON");
    // Changes the volume without touching the button. The label must therefore follow the
    // listener's volume and not just count its own presses.
    engine::AudioListener::SetVolume(0.0f);
    StepFrames(1);
    EXPECT_EQ(label(), "SOUND: OFF");
}

TEST_F(GameFlowTest, AnEmptyStoreOffersTheFirstLevelOnly) {
    OpenGameScene();
    OpenLevelSelect();
    LevelManager* levels = Levels();
    const int count = testsupport::ShippedLevelCount();
    // Fatal on a mismatch because the lines below index LEVELS up to count.
    ASSERT_EQ(levels->LEVELS.size(), static_cast<size_t>(count));
    EXPECT_EQ(levels->LEVELS[0]->levelState, State::NewLevel);
    for (int i = 1; i < count; ++i) EXPECT_EQ(levels->LEVELS[i]->levelState, State::Locked) << i;
    EXPECT_TRUE(log().Contains("NEW LEVEL: 0 " + std::to_string(count)));
    EXPECT_FALSE(Click("Level 3")) << "a locked level cannot be pressed";
}

TEST_F(GameFlowTest, SavedProgressShowsPlayedLevelsWithStarsAndTheNextNewOne) {
    // The keys count levels from zero while the buttons count from one: LEVEL0 and LEVEL_STAR0
    // belong to "Level 1". With 0 and 1 stored as played, index 2 becomes the new level and index
    // 3 stays locked.
    engine::PlayerPrefs::SetInt("LEVEL0", 1);
    engine::PlayerPrefs::SetInt("LEVEL_STAR0", 3);
    engine::PlayerPrefs::SetInt("LEVEL1", 1);
    engine::PlayerPrefs::SetInt("LEVEL_STAR1", 1);
    OpenGameScene();
    OpenLevelSelect();
    LevelManager* levels = Levels();
    EXPECT_EQ(levels->LEVELS[0]->levelState, State::Played);
    EXPECT_EQ(levels->LEVELS[1]->levelState, State::Played);
    EXPECT_EQ(levels->LEVELS[2]->levelState, State::NewLevel);
    EXPECT_EQ(levels->LEVELS[3]->levelState, State::Locked);
    // Three stars must light the third image; a single star must light the first and leave the
    // second off.
    EXPECT_TRUE(levels->LEVELS[0]->starImage3->activeSelf());
    EXPECT_TRUE(levels->LEVELS[1]->starImage1->activeSelf());
    EXPECT_FALSE(levels->LEVELS[1]->starImage2->activeSelf());

    ASSERT_TRUE(Click("Level 2"));
    StepFrames(2);
    // "Level 2" on the button is index 1 here.
    EXPECT_EQ(MainManager::Instance()->iCurrentLevel, 1);
    ASSERT_NE(ActiveLevel(), nullptr);
    EXPECT_EQ(ActiveLevel()->name, "Over the Meadow");
    EXPECT_FALSE(Shown("MenuCanvas"));
}

TEST_F(GameFlowTest, CompletingALevelAndPressingNextOpensTheNextLevel) {
    OpenGameScene();
    OpenLevelSelect();
    ASSERT_TRUE(Click("Level 1"));
    StepFrames(2);
    PlayWithAutopilot();
    // The autopilot has to finish the whole level within this limit; the popup alone could also
    // mean a failed run, hence the separate check for Completed.
    ASSERT_TRUE(StepUntil([&] { return Shown("WinPopup"); }, 120.0f));
    ASSERT_TRUE(Shown("Completed"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LEVEL0"), 1);
    for (const char* hud : {"Counters", "ScoreText", "ControlsBack", "PauseButton"})
        EXPECT_FALSE(Shown(hud)) << hud << " shows beside the end popup";

    ASSERT_TRUE(Click("Next"));
    StepFrames(3);
    // With -1 no level is pending. Next leaves its choice in iTargetLevel across the reload, and
    // it must be used up once the level is open, while iCurrentLevel keeps the index, 1 for the
    // second level.
    EXPECT_EQ(MainManager::Instance()->iTargetLevel, -1) << "the level select took the pending level";
    EXPECT_EQ(MainManager::Instance()->iCurrentLevel, 1);
    ASSERT_NE(ActiveLevel(), nullptr);
    EXPECT_EQ(ActiveLevel()->name, "Over the Meadow") << "opened without a click";

    // Restart keeps the level; the main menu goes back to the start button.
    GameObject::Find("LevelScripts")->GetComponent<Vantor::GameProgressTracker>()->Restart();
    StepFrames(3);
    EXPECT_EQ(ActiveLevel()->name, "Over the Meadow");
    GameObject::Find("LevelScripts")->GetComponent<Vantor::GameProgressTracker>()->GoMainMenu();
    StepFrames(3);
    EXPECT_EQ(ActiveLevel(), nullptr);
    EXPECT_TRUE(Shown("StartButton"));
}

TEST_F(GameFlowTest, AReloadIntoALevelLeavesOutTheMenusItNeverShows) {
    // What lies under the menus' root, switched off or not.
    const auto menuPart = [this](const char* path) -> Transform* {
        for (GameObject* root : engine().ActiveScene().GetRootGameObjects())
            if (root->name == "MenuRoot") return root->transform().Find(path);
        return nullptr;
    };
    // Samples of the menus: the backdrop and the first and last level buttons, the last one named
    // from the shipped count.
    const std::string unseen[] = {
        "Backdrop", "MenuCanvas/LevelSelect/Levels/Level 1",
        "MenuCanvas/LevelSelect/Levels/Level " + std::to_string(testsupport::ShippedLevelCount())};
    // Sets the pending level before the load, so index 3 opens with no click on the menus.
    MainManager::Instance()->iTargetLevel = 3;
    OpenGameScene();
    ASSERT_NE(ActiveLevel(), nullptr);
    EXPECT_EQ(ActiveLevel()->name, gameData().levels[3].name);
    for (const std::string& part : unseen) EXPECT_EQ(menuPart(part.c_str()), nullptr) << part;
    // A short flight shows that the level plays without the menu parts that were left out.
    PlayWithAutopilot();
    StepSeconds(2.0f);

    GameObject::Find("LevelScripts")->GetComponent<Vantor::GameProgressTracker>()->GoMainMenu();
    StepFrames(3);
    for (const std::string& part : unseen) EXPECT_NE(menuPart(part.c_str()), nullptr) << part;
    OpenLevelSelect();
    EXPECT_EQ(Levels()->LEVELS.size(), static_cast<size_t>(testsupport::ShippedLevelCount()));
}

TEST_F(GameFlowTest, OnlyTheOpenedLevelIsBuiltAndItIsWhole) {
    OpenGameScene();
    // Lists every level's root, switched on or not, unlike ActiveLevel, so that unopened levels
    // can be checked for being empty.
    auto levelRoots = [] {
        std::vector<Transform*> roots;
        Transform* levels = nullptr;
        for (GameObject* root : engine::Engine::Current().ActiveScene().GetRootGameObjects())
            if (root->name == "GameRoot") levels = root->transform().Find("Levels");
        for (int i = 0; levels && i < levels->childCount(); ++i) roots.push_back(levels->GetChild(i));
        return roots;
    };
    ASSERT_EQ(levelRoots().size(), static_cast<size_t>(testsupport::ShippedLevelCount()));
    // Before a level is chosen each one is only a named root with no children; opening one must
    // fill that root alone.
    for (Transform* level : levelRoots()) EXPECT_EQ(level->childCount(), 0) << level->gameObject().name;

    OpenLevelSelect();
    ASSERT_TRUE(Click("Level 1"));
    StepFrames(2);
    const std::vector<Transform*> roots = levelRoots();
    for (size_t i = 1; i < roots.size(); ++i) EXPECT_EQ(roots[i]->childCount(), 0) << i;
    ASSERT_EQ(ActiveLevel(), &roots[0]->gameObject());
    const content::LevelLayout& layout = gameData().levels[0];
    EXPECT_EQ(ActiveLevel()->name, layout.name);
    for (const char* part : {"LevelScripts", "Aeroplane", "Fuel", "WaypointArrow", "Bounds 1"})
        EXPECT_NE(GameObject::Find(part), nullptr) << part;
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Target").size(), layout.targets.size());
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    PlayWithAutopilot();
    StepSeconds(4.0f);
    // Measured from the start position in the level's layout, so it shows that the aeroplane
    // really left its place within the 4 s.
    const engine::Vector3 flown =
        GameObject::Find("Aeroplane")->transform().position() - content::AeroplaneStart(layout);
    EXPECT_GT(flown.magnitude(), 10.0f) << "the level built on opening flies";
}

TEST_F(GameFlowTest, CancelPausesAndResumesOnceTheLevelHasStarted) {
    OpenGameScene();
    OpenLevelSelect();
    ASSERT_TRUE(Click("Level 1"));
    StepFrames(2);
    ASSERT_TRUE(StepUntil([&] { return Click("PlayButton"); }, 12.0f));
    StepFrames(2);
    ASSERT_TRUE(engine::FindObjectOfType<Vantor::StartLevelController>()->levelStarted());
    // Holds the key for one frame and releases it for another, so that the next call counts as a
    // new press.
    auto press = [&] {
        auto& device = engine().System<engine::InputDevice>();
        device.SetKey(engine::KeyCode::Escape, true);
        StepFrames(1);
        device.SetKey(engine::KeyCode::Escape, false);
        StepFrames(1);
    };
    press();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown("PausePanel"));
    // This press arrives while the time scale is 0, so the pause key has to be read on frames
    // where game time stands still.
    press();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown("PausePanel"));
}

TEST_F(GameFlowTest, TheFuelGaugeWaitsForTakeOffThenDimsAndBlinksWhenLow) {
    // Marks the tutorial as done, so that its pause does not upset the timings below.
    engine::PlayerPrefs::SetInt("TUTORIAL", 1);
    OpenGameScene();
    OpenLevelSelect();
    ASSERT_TRUE(Click("Level 1"));
    StepFrames(2);
    auto* gauge = GameObject::Find("Fuel")->GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(gauge->alpha(), 0.0f) << "hidden until take-off";
    // The take-off clock starts with play.
    ASSERT_TRUE(StepUntil([&] { return Click("PlayButton"); }, 12.0f));
    EXPECT_EQ(gauge->alpha(), 0.0f);
    StepSeconds(0.9f);
    EXPECT_EQ(gauge->alpha(), 0.0f);
    // 2.2 s after play in all: the fade starts at 1 s and takes 1 s, which leaves 0.2 s to spare.
    StepSeconds(1.3f);  // take-off announced at 1 s, fade at one alpha unit per second
    EXPECT_GT(gauge->alpha(), 0.9f);

    auto* fuel = engine::FindObjectOfType<Vantor::FuelController>();
    auto* full = GameObject::Find("BarFuelFull")->GetComponent<engine::Image>();
    // Halfway through the dimming range: (0.35 - 0.2) / (0.5 - 0.2) = 0.5, the alpha expected
    // below.
    fuel->SetFuelAmount(0.35f);
    StepFrames(1);
    EXPECT_NEAR(full->color.a, 0.5f, 0.02f) << "the full bar dims between 0.5 and 0.2";
    fuel->SetFuelAmount(0.2f);
    // A single frame might catch the blink at its bright end, so the lowest alpha over 40 frames
    // is kept.
    float lowest = 1.0f;
    for (int i = 0; i < 40; ++i) {
        StepFrames(1);
        lowest = std::min(lowest, gauge->alpha());
    }
    EXPECT_LT(lowest, 0.4f) << "the gauge blinks below a quarter tank";
}

TEST_F(GameFlowTest, TheMenuMusicFadesOnRealTimeWhileTimeStandsStill) {
    OpenGameScene();
    OpenLevelSelect();
    ASSERT_TRUE(Click("Level 1"));
    StepFrames(2);
    auto* menuTrack = GameObject::Find("MenuTrack")->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(menuTrack->isPlaying());
    const float start = menuTrack->volume;
    ASSERT_TRUE(StepUntil([&] { return Click("PlayButton"); }, 12.0f));
    // Stops game time straight after play: a fade driven by scaled time would not move, and the
    // volume check would fail.
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(4.0f);
    EXPECT_LT(menuTrack->volume, start * 0.8f);
    StepSeconds(7.0f);
    EXPECT_FALSE(menuTrack->isPlaying());
    // After 11 s the track has stopped and its volume is back at the starting value, so the fade
    // leaves no lowered volume behind for the next time it plays.
    EXPECT_FLOAT_EQ(menuTrack->volume, start);
}

TEST_F(GameFlowTest, OnATouchDeviceTheStickFliesTheAeroplane) {
    // Platform and input method are both switched before the scene loads, so that it comes up with
    // the touch controls.
    engine::Application::SetMobilePlatform(true);
    engine::VirtualInput::SwitchActiveInputMethod(engine::ActiveInputMethod::Touch);
    OpenGameScene();
    OpenLevelSelect();
    ASSERT_TRUE(Click("Level 1"));
    StepFrames(2);
    GameObject* stick = GameObject::Find("TouchStick");
    ASSERT_NE(stick, nullptr) << "the mobile configuration shows the touch stick";
    EXPECT_FALSE(Shown("TiltHint"));
    ASSERT_TRUE(StepUntil([&] { return Click("PlayButton"); }, 12.0f)) << "the aeroplane waits for play";

    // A finger on the stick, pushed to the right: the aeroplane banks right.
    const engine::Rect area = stick->GetComponent<engine::RectTransform>()->screenRect();
    const engine::Vector2 centre{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
    auto& device = engine().System<engine::InputDevice>();
    // A touch is reported twice, to the input device and to the UI system. Both calls must carry
    // the same finger id and position, here and when it moves and lifts.
    device.BeginTouch(0, centre);
    engine::UISystem::Current().PointerDown(0, centre);
    StepFrames(1);
    const engine::Vector2 right{centre.x + 90.0f, centre.y};
    device.MoveTouch(0, right);
    engine::UISystem::Current().PointerMove(0, right);
    StepFrames(2);
    EXPECT_GT(engine::VirtualInput::GetAxis("Roll"), 0.5f);
    auto* plane = GameObject::Find("Aeroplane")->GetComponent<AeroplaneController>();
    // The finger stays down during this wait, as the bank builds up over time and not at once with
    // the axis.
    ASSERT_TRUE(StepUntil([&] { return plane->RollAngle() > 0.3f; }, 8.0f)) << "banked right";
    device.EndTouch(0);
    engine::UISystem::Current().PointerUp(0, right);
    StepFrames(2);
    // Exactly zero: lifting the finger must recentre the stick, or the aeroplane would go on
    // rolling.
    EXPECT_EQ(engine::VirtualInput::GetAxis("Roll"), 0.0f);
}

}  // namespace
