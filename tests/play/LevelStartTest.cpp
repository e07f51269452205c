/*
 * Covers how a level begins and ends: the play button starting it, the aeroplane leaving its
 * platform, and completion leading to the next scene. Play and take-off travel as static events,
 * so the fixtures place publishers and listeners side by side and count events with probes. Most
 * delays are checked by stepping to just before and just after they run out. The completion tests
 * register two small scenes and look at the active one a frame after each request, since a load
 * needs a frame to take effect.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hub/Tags.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "play/ActivateOnTakeOff.h"
#include "play/LevelCompleteController.h"
#include "play/StartLevelController.h"
#include "play/TakeOffPublisher.h"
#include "presentation/MenuFadeInController.h"
#include "presentation/PauseController.h"
#include "presentation/UIEventsPublisher.h"
#include "tests/play/PlayTestKit.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using playtest::EventProbe;

// --- Start sequence ------------------------------------------------------------------------

class StartLevelTest : public testsupport::EngineTest {
protected:
    Vantor::StartLevelController* controller = nullptr;
    Vantor::PauseController* pause = nullptr;
    Vantor::UIEventsPublisher* play = nullptr;
    GameObject* mainMenu = nullptr;
    EventProbe* playHeard = nullptr;

    void Build(bool playOnStart) {
        engine::ActivationBatch batch;
        GameObject* ui = NewObject("UI");
        play = ui->AddComponent<Vantor::UIEventsPublisher>();
        pause = ui->AddComponent<Vantor::PauseController>();
        // Pausing starts switched off, so finding it enabled later shows that the start sequence
        // did it.
        pause->SetEnabled(false);
        mainMenu = NewObject("MainMenu");
        ui->AddComponent<Vantor::MenuFadeInController>()->mainMenu = mainMenu;
        controller = NewObject("Level")->AddComponent<Vantor::StartLevelController>();
        // Set while the batch is open, so the value is in place before the controller's first
        // frame. The probe also listens from here on, or it would miss a play event raised in that
        // frame.
        controller->playOnStart = playOnStart;
        playHeard = NewObject("Probe")->AddComponent<EventProbe>();
        playHeard->Listen(Vantor::UIEventsPublisher::OnPlayEvent);
    }
};

TEST_F(StartLevelTest, WithoutPlayNothingStartsAndPlayRunsTheSequence) {
    Build(false);
    // Ten seconds is well past the 3 s menu delay, so no timer alone can start the level.
    StepSeconds(10.0f);
    EXPECT_FALSE(controller->levelStarted());
    EXPECT_FALSE(pause->enabled());
    EXPECT_TRUE(mainMenu->activeSelf());

    play->PublishPlay();
    EXPECT_TRUE(controller->levelStarted());
    EXPECT_TRUE(pause->enabled()) << "pausing is possible at once";
    StepSeconds(2.9f);
    EXPECT_TRUE(mainMenu->activeSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(mainMenu->activeSelf()) << "the menu goes 3 s after play";
}

TEST_F(StartLevelTest, PlayOnStartRunsAtOnceAndAnnouncesPlay) {
    Build(true);
    StepFrames(1);
    EXPECT_TRUE(controller->levelStarted());
    EXPECT_TRUE(pause->enabled());
    // Exactly one event also shows that the controller's own announcement does not set off the
    // start a second time.
    EXPECT_EQ(playHeard->count, 1) << "the other play subscribers behave as if play was pressed";
    StepFrames(1);
    EXPECT_FALSE(mainMenu->activeSelf()) << "hidden one frame later";
}

TEST_F(StartLevelTest, APlayAfterTheControllerWasDestroyedDoesNothing) {
    Build(false);
    StepFrames(1);
    engine::Destroy(&controller->gameObject());
    StepFrames(1);
    // The play event is static and outlives the controller, so a leftover subscription would still
    // run. The menu's own component is alive here, yet the menu stays, so hiding it depends on the
    // controller and not on the play event alone.
    play->PublishPlay();
    StepSeconds(4.0f);
    EXPECT_FALSE(pause->enabled());
    EXPECT_TRUE(mainMenu->activeSelf());
}

// --- Take-off ------------------------------------------------------------------------------

// The aeroplane with its take-off publisher, and the platform it rests on (top face at y = 0).
class TakeOffTest : public testsupport::EngineTest {
protected:
    playtest::Aeroplane plane;
    Vantor::TakeOffPublisher* publisher = nullptr;
    EventProbe* takeOffs = nullptr;

    TakeOffTest() {
        engine::ActivationBatch batch;
        GameObject* platform = NewObject("Platform");
        // The tag is what sets the platform apart from the ground, which has the same size and
        // height. The platform covers x from -10 to 10 and the ground 90 to 110, so the aeroplane
        // never rests on both.
        platform->tag = Vantor::Tags::TakeOffPlatform;
        platform->transform().SetPosition({0, -0.5f, 0});
        platform->AddComponent<engine::BoxCollider>()->size = {20, 1, 20};
        GameObject* ground = NewObject("Ground");
        ground->transform().SetPosition({100, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = {20, 1, 20};
        plane = playtest::Aeroplane::Build({0, 50, 0});
        publisher = plane.root->AddComponent<Vantor::TakeOffPublisher>();
        takeOffs = NewObject("Probe")->AddComponent<EventProbe>();
        takeOffs->Listen(Vantor::TakeOffPublisher::OnTakeOffEvent);
    }

    // Gravity holds the aeroplane in contact with the surface while it rests; Lift switches it off
    // so the aeroplane stays at height 50 and does not fall back onto the platform.
    void RestOn(Vector3 surface) {
        plane.body->useGravity = true;
        plane.MoveTo(surface + Vector3{0, 0.5f, 0});
    }
    void Lift() {
        plane.body->useGravity = false;
        plane.MoveTo({0, 50, 0});
    }
};

TEST_F(TakeOffTest, TheLevelTakesOffOneSecondAfterTheStartWithoutMoving) {
    // The automatic take-off fires once: none at 0.95 s, one at 1.05 s, and still one 5 s later.
    StepFrames(1);
    StepSeconds(0.95f);
    EXPECT_EQ(takeOffs->count, 0);
    StepSeconds(0.1f);
    EXPECT_EQ(takeOffs->count, 1);
    StepSeconds(5.0f);
    EXPECT_EQ(takeOffs->count, 1);
}

TEST_F(TakeOffTest, LeavingThePlatformAfterMoreThanASecondTakesOff) {
    struct Case {
        float rest;
        int takeOffs;
    } cases[] = {{0.8f, 0}, {1.5f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        StepSeconds(12.0f);  // past the start's take-off and any earlier landing's window
        // Only the difference counts, because the automatic take-off and the earlier case have
        // already raised the total.
        const int before = takeOffs->count;
        RestOn({0, 0, 0});
        StepSeconds(c.rest);
        Lift();
        StepSeconds(0.2f);
        EXPECT_EQ(takeOffs->count - before, c.takeOffs);
    }
}

TEST_F(TakeOffTest, ContactsWithinTenSecondsKeepTheFirstLanding) {
    StepSeconds(2.0f);
    // The landing at 2.0 s is left after 0.5 s, too short to take off. The second contact comes at
    // 7.0 s and ends at 7.3 s. Restarting the clock there would give 0.3 s and no take-off; the
    // kept landing gives about 5 s.
    RestOn({0, 0, 0});
    StepSeconds(0.5f);
    Lift();
    StepSeconds(4.5f);
    EXPECT_EQ(takeOffs->count, 1) << "only the start's take-off so far";
    RestOn({0, 0, 0});
    StepSeconds(0.3f);
    Lift();
    StepSeconds(0.2f);
    EXPECT_EQ(takeOffs->count, 2) << "5 s since the kept landing";
}

TEST_F(TakeOffTest, OtherSurfacesNeitherLandNorTakeOff) {
    StepSeconds(2.0f);
    // A rest of 1.5 s would be long enough on the platform, so the count staying at 1 comes from
    // the surface alone.
    RestOn({100, 0, 0});
    StepSeconds(1.5f);
    Lift();
    StepSeconds(0.2f);
    EXPECT_EQ(takeOffs->count, 1);
}

class ActivateOnTakeOffTest : public testsupport::EngineTest {};

TEST_F(ActivateOnTakeOffTest, ObjectsAppearTheDelayAfterEveryTakeOff) {
    Vantor::ActivateOnTakeOff* activator = nullptr;
    Vantor::TakeOffPublisher* publisher = nullptr;
    GameObject *a = nullptr, *b = nullptr;
    {
        engine::ActivationBatch batch;
        activator = NewObject("Activator")->AddComponent<Vantor::ActivateOnTakeOff>();
        a = playtest::Child("A", nullptr, false);
        b = playtest::Child("B", nullptr, false);
        activator->delay = 2.0f;
        // The null in the middle has to be skipped without ending the loop, or B would never
        // appear.
        activator->objectsToActivate = {a, nullptr, b};
        publisher = NewObject("Publisher")->AddComponent<Vantor::TakeOffPublisher>();
        publisher->SetEnabled(false);  // no take-off of its own at the start
    }
    StepFrames(1);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        a->SetActive(false);
        b->SetActive(false);
        // Calling TakeOff directly raises the event although the component is disabled. Both
        // objects are hidden again each round, so the second round shows that the delay runs anew.
        publisher->TakeOff();
        StepSeconds(1.9f);
        EXPECT_FALSE(a->activeSelf() || b->activeSelf());
        StepSeconds(0.2f);
        EXPECT_TRUE(a->activeSelf() && b->activeSelf());
    }

    activator->SetEnabled(false);
    a->SetActive(false);
    publisher->TakeOff();
    StepSeconds(2.5f);
    EXPECT_FALSE(a->activeSelf()) << "a disabled activator no longer listens";
}

// --- Plain level completion ----------------------------------------------------------------

class LevelCompleteTest : public testsupport::EngineTest {
protected:
    LevelCompleteTest() {
        for (int i = 0; i < 2; ++i) {
            const std::string name = "Scene" + std::to_string(i);
            // The callback runs later, on each load, so it captures the name by value; a reference
            // to the loop's local string would dangle.
            engine().RegisterScene(name, i, [name](engine::Scene&) { GameObject::Create("In " + name); });
        }
    }
    void Open(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        StepFrames(1);
    }
};

TEST_F(LevelCompleteTest, LoadsTheNextSceneOrRestartsOrPausesAtTheLast) {
    // A new controller is made in the active scene for each call, since a load destroys the one
    // used before.
    auto complete = [](bool restart) {
        auto* controller = GameObject::Create("Complete")->AddComponent<Vantor::LevelCompleteController>();
        controller->restartCurrentScene = restart;
        controller->HandleLevelComplete();
    };
    Open("Scene0");
    complete(false);
    StepFrames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Scene1");

    // The scene is called Scene1 before and after the restart, so the name cannot show a reload.
    // The Ref to an object of the old instance can, by turning false.
    engine::Ref<GameObject> marker(GameObject::Find("In Scene1"));
    complete(true);
    StepFrames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Scene1");
    EXPECT_FALSE(marker) << "reloaded";

    // Created after the reload, which would have destroyed it, and given a frame to start. Scene1
    // has the highest index, so there is no next scene and completion pauses instead.
    auto* pause = GameObject::Create("Pause")->AddComponent<Vantor::PauseController>();
    StepFrames(1);
    complete(false);
    EXPECT_TRUE(pause->paused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(log().Contains("VANTOR: Trying to load next scene from the last scene."));
    StepFrames(1);
    EXPECT_NE(GameObject::Find("Pause"), nullptr) << "nothing was loaded";
}

}  // namespace
