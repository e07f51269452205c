// A level of the real game scene from the level select to the first seconds of flight: the
// aeroplane waits for play, buttons answer once they can be read, and sounds are heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fuel/FuelController.h"
#include "hub/GameplayEvents.h"
#include "hub/MainManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/ColorCorrectionCurves.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "play/GameProgressTracker.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Time;
using engine::Vector3;

class StartOfPlayTest : public testsupport::EngineTest {
protected:
    StartOfPlayTest() {
        engine::PlayerPrefs::SetInt("TUTORIAL", 1);
        StartGame();
        engine::SceneManager::LoadScene("Game");
        StepFrames(2);
    }

    static bool Shown(const char* name) { return GameObject::Find(name) != nullptr; }
    static bool Click(const char* name) { return engine::UISystem::Current().ClickObjectNamed(name); }
    // How far a graphic is faded in, as a share of its own colour's alpha: 0 while it is not
    // drawn at all.
    static float Drawn(const engine::Graphic* graphic) {
        if (!graphic->isActiveAndEnabled() || graphic->color.a <= 0.0f) return 0.0f;
        return graphic->renderedColor().a / graphic->color.a;
    }
    static float Alpha(const char* name) {
        GameObject* object = GameObject::Find(name);
        return object ? engine::CanvasGroup::AlphaAt(*object) : 0.0f;
    }

    void OpenFirstLevel() {
        ASSERT_TRUE(Click("StartButton"));
        StepFrames(2);
        ASSERT_TRUE(Click("Level 1"));
        StepFrames(2);
        aeroplane = GameObject::Find("Aeroplane");
        ASSERT_NE(aeroplane, nullptr);
        fuel = engine::FindObjectOfType<Vantor::FuelController>();
        tracker = GameObject::Find("LevelScripts")->GetComponent<Vantor::GameProgressTracker>();
    }

    // Waits until the button can be read (half opaque) and presses it at that moment.
    void PressOnceReadable(const char* name, float maxSeconds) {
        ASSERT_TRUE(StepUntil([&] { return Alpha(name) >= 0.5f; }, maxSeconds)) << name << " never showed";
        EXPECT_TRUE(Click(name)) << name << " is visible but does not answer";
    }

    GameObject* aeroplane = nullptr;
    Vantor::FuelController* fuel = nullptr;
    Vantor::GameProgressTracker* tracker = nullptr;
};

TEST_F(StartOfPlayTest, TheAeroplaneWaitsOnItsPlatformUntilPlay) {
    OpenFirstLevel();
    const Vector3 start = aeroplane->transform().position();
    // The pause button does nothing before play either.
    ASSERT_TRUE(Shown("PauseButton"));
    Click("PauseButton");
    StepFrames(2);
    EXPECT_FALSE(Shown("PausePanel")) << "no pause before play";
    EXPECT_EQ(Time::timeScale(), 1.0f);

    StepSeconds(20.0f);
    EXPECT_LT(Vector3::Distance(aeroplane->transform().position(), start), 0.05f) << "no thrust before play";
    EXPECT_FALSE(fuel->isConsuming());
    EXPECT_EQ(fuel->fuelAmount(), 1.0f);
    EXPECT_EQ(tracker->life, 3);
    EXPECT_FALSE(log().Contains("RESET")) << "no bounds exit, no crash";

    PressOnceReadable("PlayButton", 2.0f);
    StepSeconds(0.9f);
    EXPECT_FALSE(fuel->isConsuming()) << "the take-off clock starts with play";
    StepSeconds(0.3f);
    EXPECT_TRUE(fuel->isConsuming());
    StepSeconds(3.0f);
    EXPECT_GT(Vector3::Distance(aeroplane->transform().position(), start), 5.0f) << "and off it goes";
}

// The take-off cue: the main menu is in full colour, the level waits in muted colour, and a
// moment after take-off the picture goes grey and rises to full colour.
TEST_F(StartOfPlayTest, TheLevelWaitsInMutedColourUntilTakeOff) {
    auto* colour = engine::FindObjectOfType<engine::ColorCorrectionCurves>();
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->saturation, 1.0f) << "the menus";
    OpenFirstLevel();
    StepSeconds(2.0f);
    const float waiting = colour->saturation;
    EXPECT_GT(waiting, 0.2f);
    EXPECT_LT(waiting, 0.7f);
    PressOnceReadable("PlayButton", 6.0f);
    float lowest = waiting;
    StepUntil(
        [&] {
            lowest = std::min(lowest, colour->saturation);
            return colour->saturation == 1.0f;
        },
        4.0f);
    EXPECT_EQ(colour->saturation, 1.0f) << "full colour after take-off";
    EXPECT_LT(lowest, 0.1f) << "the rise starts from grey";
}

// Running dry, giving up during the failure screen's fade and trying again: the buttons answer
// as soon as they can be read, and the next attempt runs at normal speed.
TEST_F(StartOfPlayTest, FailureScreenButtonsAnswerOnceReadableAndTheRetryRunsAtNormalSpeed) {
    OpenFirstLevel();
    PressOnceReadable("PlayButton", 12.0f);
    StepSeconds(1.5f);
    fuel->SetFuelAmount(0.001f);
    ASSERT_TRUE(StepUntil([] { return Shown("LevelFailMenu"); }, 3.0f));
    PressOnceReadable("GiveUp", 2.0f);
    EXPECT_GT(Time::timeScale(), 0.0f);
    ASSERT_TRUE(StepUntil([] { return Shown("Failed"); }, 1.0f));
    StepSeconds(1.0f);
    EXPECT_TRUE(Shown("Failed")) << "the failed popup stays";
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the fade was stopped with the screen";
    ASSERT_TRUE(Click("Restart"));  // TRY AGAIN
    StepFrames(3);
    ASSERT_TRUE(Shown("MainMenu")) << "the level opens again on its start menu";
    StepSeconds(5.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(StartOfPlayTest, EverySceneLoadStartsAtNormalSpeed) {
    for (const char* scene : {"Game", "Splash"}) {
        SCOPED_TRACE(scene);
        Time::SetTimeScale(0.445f);
        Time::SetFixedDeltaTime(0.0089f);
        engine::SceneManager::LoadScene(scene);
        StepFrames(2);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    }
}

// A game played for hours reloads its scene at every level: nothing may be left behind on the
// events that outlive the scenes.
TEST_F(StartOfPlayTest, ReloadsLeaveNoHandlersBehind) {
    auto nextLevel = [] {
        MainManager::Instance()->iTargetLevel = 0;  // as the end popup's buttons leave it
        engine::SceneManager::LoadScene("Game");
    };
    nextLevel();
    StepFrames(3);
    const int handlers = Vantor::UIEvents::OnPlayEvent.HandlerCount();
    for (int reload = 0; reload < 5; ++reload) {
        nextLevel();
        StepFrames(3);
    }
    EXPECT_EQ(Vantor::UIEvents::OnPlayEvent.HandlerCount(), handlers);
}

// The level-select sounds are heard: a chosen level's click outlives the menu it was pressed
// in, and a locked level answers with its own sound.
// The start menu's logo and instructions come and go whole, their words with their panels, and
// the logo is gone before the take-off roll gets going; the delivery counter shows once the targets are
// counted, never as "0 / 0".
TEST_F(StartOfPlayTest, TheStartMenuAndTheCounterShowOnlyWhole) {
    OpenFirstLevel();
    auto* logo = GameObject::Find("GameLogo")->GetComponent<engine::Graphic>();
    auto* title = logo->transform().Find("Title")->gameObject().GetComponent<engine::Graphic>();
    auto* instructions = GameObject::Find("Instructions")->GetComponent<engine::Graphic>();
    auto* words = instructions->transform().Find("Text")->gameObject().GetComponent<engine::Graphic>();
    auto counterPart = [](const char* name) {
        return GameObject::Find(name)->GetComponent<engine::Graphic>();
    };
    auto* total = counterPart("PickupsTotal");
    auto* slash = counterPart("Slash");
    auto* current = counterPart("PickupsCurrent");
    auto* totalText = static_cast<engine::Text*>(total);
    int frames = 0;
    std::vector<std::string> faults;  // each thing seen wrong, with the frame it was first seen
    auto note = [&](bool wrong, const std::string& what) {
        if (!wrong) return;
        for (const std::string& fault : faults)
            if (fault.rfind(what, 0) == 0) return;
        faults.push_back(what + " from frame " + std::to_string(frames));
    };
    auto watch = [&] {
        ++frames;
        note(std::fabs(Drawn(title) - Drawn(logo)) > 0.01f, "the logo's name and panel apart");
        note(std::fabs(Drawn(words) - Drawn(instructions)) > 0.01f,
             "the instructions' words and panel apart");
        note(Drawn(slash) != Drawn(total), "the slash without the total");
        note((Drawn(total) > 0.0f || Drawn(current) > 0.0f) && totalText->text == "0", "0 / 0");
    };
    ASSERT_TRUE(StepUntil(
        [&] {
            watch();
            return Alpha("PlayButton") >= 0.5f;
        },
        12.0f));
    EXPECT_EQ(faults, std::vector<std::string>{});
    EXPECT_GT(Drawn(logo), 0.5f) << "the logo has come in";
    EXPECT_GT(Drawn(total), 0.5f) << "the counter has come in";
    EXPECT_EQ(totalText->text, std::to_string(GameObject::FindGameObjectsWithTag("Target").size()));
    EXPECT_NE(totalText->text, "0");

    // Pressed as soon as it can be read, before the instructions' turn to come in: after play
    // nothing of the start menu comes in any more.
    const Vector3 start = aeroplane->transform().position();
    ASSERT_TRUE(Click("PlayButton"));
    float logoWas = Drawn(logo), instructionsWas = Drawn(instructions), controlsWas = Alpha("ControlsButton");
    auto leaving = [&] {
        watch();
        note(Drawn(logo) > logoWas || Drawn(instructions) > instructionsWas ||
                 Alpha("ControlsButton") > controlsWas,
             "the start menu coming in after play");
        logoWas = Drawn(logo);
        instructionsWas = Drawn(instructions);
        controlsWas = Alpha("ControlsButton");
    };
    ASSERT_TRUE(StepUntil(
        [&] {
            leaving();
            return Drawn(logo) == 0.0f && Drawn(title) == 0.0f;
        },
        3.0f));
    EXPECT_LT(Vector3::Distance(aeroplane->transform().position(), start), 0.3f) << "gone before the roll";
    for (float t = 0.0f; t < 3.0f; t += kFrame) {
        leaving();
        StepFrames(1);
    }
    EXPECT_EQ(faults, std::vector<std::string>{});
    EXPECT_GT(Vector3::Distance(aeroplane->transform().position(), start), 5.0f) << "the roll";
}

TEST_F(StartOfPlayTest, LevelSelectSoundsAreHeard) {
    ASSERT_TRUE(Click("StartButton"));
    StepFrames(2);
    auto* shared = GameObject::Find("SoundFX")->GetComponent<engine::AudioSource>();
    StepSeconds(1.0f);  // the start button's click has played out
    ASSERT_FALSE(shared->isPlaying());
    Click("Level 2");  // locked: its toggle refuses, the button still answers
    StepFrames(2);
    EXPECT_TRUE(shared->isPlaying()) << "a locked level plays its sound";
    StepSeconds(1.0f);
    ASSERT_FALSE(shared->isPlaying());
    ASSERT_TRUE(Click("Level 1"));
    StepSeconds(0.1f);
    EXPECT_FALSE(Shown("LevelSelect"));
    EXPECT_TRUE(shared->isPlaying()) << "the click goes on after the menu closed";
}

}  // namespace
