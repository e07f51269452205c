/*
 * Checks the ways between screens: splash to game, main menu to level select, back button to main
 * menu or pause, restart, and loading a scene from a button. Objects are built by hand, a few
 * frames or a set time are stepped, and the active flags, sounds and active scene are read.
 * MainManager's iTargetLevel links the menu tests: MenuManager skips the menu when a level is
 * pending, and LevelManager then opens that level and resets the value to -1. Scene builders count
 * their runs, which shows whether and when a load took place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hub/MainManager.h"
#include "menus/BackButton.h"
#include "menus/BraskLoadingManager.h"
#include "menus/LevelItem.h"
#include "menus/LevelManager.h"
#include "menus/LoadSceneButton.h"
#include "menus/MenuManager.h"
#include "menus/RestartLevelButton.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"
#include "play/StartLevelController.h"
#include "presentation/CrossFadeCanvasGroups.h"
#include "tests/support/EngineFixture.h"

namespace {

// The sample count follows from the length at 8000 Hz mono: 0.5 s gives 4000 samples.
std::shared_ptr<engine::AudioClip> Clip(const char* name, float seconds) {
    return engine::AudioClip::Create(name, std::vector<float>(static_cast<size_t>(8000 * seconds), 0.1f), 1,
                                     8000);
}

// The parts of the game scene's main menu, built into the active scene.
struct MainMenu {
    MenuManager* manager = nullptr;
    engine::AudioSource* source = nullptr;
    engine::GameObject* startButton = nullptr;
    engine::Animator* attention = nullptr;
    engine::GameObject* menuCanvas = nullptr;
    engine::GameObject* levelCanvas = nullptr;
    LevelManager* levels = nullptr;
    engine::GameObject* level2 = nullptr;
};

// Returns plain pointers into the active scene, which stop being valid once that scene is
// replaced. The fields are set after AddComponent, so tests that build straight into the running
// scene hold an ActivationBatch around the call.
MainMenu BuildMainMenu() {
    MainMenu m;
    engine::GameObject* root = engine::GameObject::Create("MenuRoot");
    m.menuCanvas = engine::GameObject::Create("MenuCanvas", &root->transform());
    m.startButton = engine::GameObject::Create("StartButton", &m.menuCanvas->transform());
    // Starts hidden, so a visible button later proves that MenuManager showed it.
    m.startButton->SetActive(false);
    m.attention = m.startButton->AddComponent<engine::Animator>();
    m.attention->AddState("Idle");
    m.attention->AddBool("Attention");
    auto* button = m.startButton->AddComponent<engine::Button>();
    m.levelCanvas = engine::GameObject::Create("LevelCanvas", &root->transform());
    // LevelManager sits on this inactive canvas, so it does not start with the main menu but only
    // once the canvas is switched on.
    m.levelCanvas->SetActive(false);
    engine::GameObject* gameRoot = engine::GameObject::Create("GameRoot");
    gameRoot->SetActive(false);
    m.levels = m.levelCanvas->AddComponent<LevelManager>();
    m.levels->menuRoot = root;
    m.levels->gameRoot = gameRoot;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* item = engine::GameObject::Create("Level", &m.levelCanvas->transform());
        item->AddComponent<engine::Toggle>();
        m.levels->LEVELS.push_back(item->AddComponent<LevelItem>());
        engine::GameObject* content = engine::GameObject::Create("Content", &gameRoot->transform());
        content->SetActive(false);
        m.levels->GAME_LEVELS.push_back(content);
    }
    // Content at index 2, matching the target level 2 that the pending-level test sets.
    m.level2 = m.levels->GAME_LEVELS[2].get();
    engine::GameObject* menuObject = engine::GameObject::Create("MainMenu", &root->transform());
    m.source = menuObject->AddComponent<engine::AudioSource>();
    m.source->playOnAwake = false;
    m.manager = menuObject->AddComponent<MenuManager>();
    m.manager->startButton = button;
    m.manager->sndStart = Clip("start", 0.5f);
    m.manager->menuCanvas = m.menuCanvas;
    m.manager->levelCanvas = m.levelCanvas;
    return m;
}

class NavigationTest : public testsupport::EngineTest {};

TEST_F(NavigationTest, MainMenuDrawsAttentionToStartWhenNoLevelIsPending) {
    MainMenu m;
    {
        engine::ActivationBatch batch;
        m = BuildMainMenu();
    }
    StepFrames(2);
    EXPECT_TRUE(m.startButton->activeSelf());
    EXPECT_TRUE(m.attention->GetBool("Attention"));
    EXPECT_TRUE(m.menuCanvas->activeSelf());
    EXPECT_FALSE(m.levelCanvas->activeSelf());
}

TEST_F(NavigationTest, PendingLevelSkipsTheMenuAndOpensTheLevel) {
    // Has to be set before the frames are stepped, because the menu decides at its start whether
    // to show itself.
    MainManager::Instance()->iTargetLevel = 2;
    MainMenu m;
    {
        engine::ActivationBatch batch;
        m = BuildMainMenu();
    }
    StepFrames(2);
    EXPECT_FALSE(m.startButton->activeSelf());
    EXPECT_FALSE(m.menuCanvas->activeSelf());
    EXPECT_TRUE(m.level2->activeSelf()) << "the level select opened the pending level";
    EXPECT_EQ(MainManager::Instance()->iCurrentLevel, 2);
    EXPECT_EQ(MainManager::Instance()->iTargetLevel, -1);
}

TEST_F(NavigationTest, StartPlaysItsSoundOnlyIntoSilenceAndAlwaysOpensLevelSelect) {
    MainMenu m;
    {
        engine::ActivationBatch batch;
        m = BuildMainMenu();
    }
    StepFrames(1);
    m.manager->OnStartClick();
    EXPECT_TRUE(log().Contains("OnStartClick"));
    EXPECT_TRUE(m.source->isPlaying());
    EXPECT_FALSE(m.menuCanvas->activeSelf());
    EXPECT_TRUE(m.levelCanvas->activeSelf());

    // Back on the menu while the first sound still plays: it is not started over.
    m.menuCanvas->SetActive(true);
    m.levelCanvas->SetActive(false);
    StepSeconds(0.25f);
    const float position = m.source->time();
    // At 0.25 s the half-second clip is still playing. A restart would put the position back to 0,
    // so the later comparison only means something if playback has passed 0.2 s.
    ASSERT_GT(position, 0.2f);
    m.manager->OnStartClick();
    EXPECT_GE(m.source->time(), position);
    EXPECT_TRUE(m.levelCanvas->activeSelf());
}

// Follows the splash along its timeline by checking just before and just after each change. The
// totals count the first frame as 0.02 s: 0.02 + 0.45 + 0.1 + 2.2 = 2.77. The text appears between
// 0.47 and 0.57 s, the panel closes between 2.77 and 2.83 s, and the loading indicator appears
// between 2.98 and 3.04 s. Changing one step shifts all the later checks.
TEST_F(NavigationTest, SplashShowsTextThenClosesAndLoadsTheGame) {
    int gameBuilds = 0;
    engine().RegisterScene("Game", 1, [&](engine::Scene&) {
        ++gameBuilds;
        engine::GameObject::Create("GameContent");
    });
    engine::Animator* logo = nullptr;
    engine::GameObject* text = nullptr;
    engine::GameObject* loading = nullptr;
    {
        engine::ActivationBatch batch;
        engine::GameObject* splash = engine::GameObject::Create("Splash");
        logo = engine::GameObject::Create("Logo", &splash->transform())->AddComponent<engine::Animator>();
        logo->AddState("Idle");
        logo->AddState("Panel Open", 1.0f);
        logo->AddState("Panel Close", 0.5f);
        text = engine::GameObject::Create("Text", &splash->transform());
        text->SetActive(false);
        loading = engine::GameObject::Create("Loading", &splash->transform());
        loading->SetActive(false);
        auto* manager = splash->AddComponent<BraskLoadingManager>();
        manager->logoAnimator = logo;
        manager->textObject = text;
        manager->loadingAnim = loading;
    }
    StepFrames(1);
    EXPECT_TRUE(logo->IsInState("Panel Open"));
    StepSeconds(0.45f);
    EXPECT_FALSE(text->activeSelf());
    StepSeconds(0.1f);
    EXPECT_TRUE(text->activeSelf());
    StepSeconds(2.2f);  // 2.77 s
    EXPECT_TRUE(logo->IsInState("Panel Open"));
    StepSeconds(0.06f);  // 2.83 s
    EXPECT_TRUE(logo->IsInState("Panel Close"));
    StepSeconds(0.15f);  // 2.98 s
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_EQ(gameBuilds, 0);
    StepSeconds(0.06f);  // 3.04 s
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(gameBuilds, 0) << "the indicator shows while the game scene loads";
    // The load has no exact time, so this waits up to 0.5 s for the builder to run. The splash is
    // gone afterwards, so logo, text and loading must not be used below this line.
    ASSERT_TRUE(StepUntil([&] { return gameBuilds == 1; }, 0.5f));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
    EXPECT_NE(engine::GameObject::Find("GameContent"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Splash"), nullptr);
}

// One button has two destinations: the main menu until StartLevel has been called, the pause menu
// from then on. The controller is never handed to the button, which has to find it in the scene.
TEST_F(NavigationTest, BackButtonGoesToMainMenuBeforeTheLevelStartsThenToPause) {
    engine::CanvasGroup* controls = nullptr;
    engine::CanvasGroup* mainMenu = nullptr;
    engine::CanvasGroup* pauseMenu = nullptr;
    Vantor::StartLevelController* start = nullptr;
    Vantor::BackButton* back = nullptr;
    auto group = [&](const char* name, bool active) {
        auto* g = NewObject(name)->AddComponent<engine::CanvasGroup>();
        g->gameObject().SetActive(active);
        return g;
    };
    {
        engine::ActivationBatch batch;
        controls = group("Controls", true);
        mainMenu = group("MainMenuPanel", false);
        pauseMenu = group("PausePanel", false);
        start = NewObject("LevelScripts")->AddComponent<Vantor::StartLevelController>();
        engine::GameObject* button = NewObject("Back");
        // The cross-fade sits on the same object as the back button. The test sets only its
        // fromGroup; the group to fade to is chosen by BackButton.
        auto* cross = button->AddComponent<Vantor::CrossFadeCanvasGroups>();
        cross->fromGroup = controls;
        back = button->AddComponent<Vantor::BackButton>();
        back->mainMenu = mainMenu;
        back->pauseMenu = pauseMenu;
    }
    StepFrames(1);
    back->Activate();
    // Long enough for the fade to finish, after which the target is fully opaque and the faded-out
    // group is inactive.
    StepSeconds(1.1f);
    EXPECT_TRUE(mainMenu->gameObject().activeSelf());
    EXPECT_EQ(mainMenu->alpha(), 1.0f);
    EXPECT_FALSE(controls->gameObject().activeSelf());

    start->StartLevel();
    // The first fade switched the controls off, so they are brought back as they would be during
    // play before the second press.
    controls->gameObject().SetActive(true);
    controls->SetAlpha(1.0f);
    back->Activate();
    StepSeconds(1.1f);
    EXPECT_TRUE(pauseMenu->gameObject().activeSelf());
    EXPECT_EQ(pauseMenu->alpha(), 1.0f);
}

TEST_F(NavigationTest, BackButtonWithoutStartControllerKeepsTheMainMenu) {
    engine::CanvasGroup* mainMenu = nullptr;
    Vantor::BackButton* back = nullptr;
    Vantor::CrossFadeCanvasGroups* cross = nullptr;
    {
        engine::ActivationBatch batch;
        engine::GameObject* button = NewObject("Back");
        cross = button->AddComponent<Vantor::CrossFadeCanvasGroups>();
        cross->fromGroup = NewObject("Controls")->AddComponent<engine::CanvasGroup>();
        back = button->AddComponent<Vantor::BackButton>();
        mainMenu = NewObject("MainMenuPanel")->AddComponent<engine::CanvasGroup>();
        back->mainMenu = mainMenu;
        back->pauseMenu = NewObject("PausePanel")->AddComponent<engine::CanvasGroup>();
    }
    StepFrames(1);
    // The test never sets toGroup, so the main menu must have been put there by the back button
    // before the first press. The press then has no controller to ask and must leave it alone.
    EXPECT_EQ(cross->toGroup.get(), mainMenu);
    back->Activate();
    EXPECT_EQ(cross->toGroup.get(), mainMenu);
}

// The builder runs on each load and overwrites m and restart, so after the reload the checks at
// the end look at the new menu, not at the one whose start button was clicked.
TEST_F(NavigationTest, RestartResumesTimeAndReloadsTheGameWithTheMainMenu) {
    int builds = 0;
    MainMenu m;
    Vantor::RestartLevelButton* restart = nullptr;
    engine().RegisterScene("Game", 1, [&](engine::Scene&) {
        ++builds;
        m = BuildMainMenu();
        restart = engine::GameObject::Create("Restart")->AddComponent<Vantor::RestartLevelButton>();
    });
    ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
    // The builder's work shows only after frames have been stepped, so builds is not checked right
    // after LoadScene.
    StepFrames(2);
    ASSERT_EQ(builds, 1);
    // Leaves the menu for level select, so that a menu canvas showing at the end can only come
    // from a fresh build.
    m.manager->OnStartClick();
    engine::Time::SetTimeScale(0.0f);  // paused during the level
    restart->Restart();
    // Time is stopped when the restart is asked for, so the reload must not depend on scaled time
    // passing.
    StepFrames(2);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(MainManager::Instance()->iTargetLevel, -1);
    EXPECT_TRUE(m.menuCanvas->activeSelf()) << "the main menu shows again";
    EXPECT_TRUE(m.startButton->activeSelf());
    EXPECT_FALSE(m.levelCanvas->activeSelf());
}

TEST_F(NavigationTest, LoadSceneButtonLoadsItsSceneAtOnce) {
    int builds = 0;
    engine().RegisterScene("Credits", 2, [&](engine::Scene&) { ++builds; });
    // The object shares its name with the scene only by chance; what gets loaded is set by
    // sceneName.
    auto* button = NewObject("Credits")->AddComponent<LoadSceneButton>();
    button->sceneName = "Credits";
    button->OnClick();
    // A single frame is enough: unlike the splash, this button adds no delay or loading indicator.
    StepFrames(1);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Credits");
}

}  // namespace
