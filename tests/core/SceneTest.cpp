/*
 * Loads registered scenes by index and by name and checks when the old objects go and the new ones
 * appear. The fixture registers two builders, which run when their scene is loaded. LoadScene only
 * files a request that takes effect during a frame, so tests step one before looking; LoadSceneNow
 * builds at once.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;

struct Settings : engine::Component {
    int speed = 0;
    // Stays -1 if Awake never ran, which sets that case apart from a speed still at 0.
    int speedSeenInAwake = -1;
    bool started = false;
    // Copies the speed as it stands at this moment: 7 only if the builder finished its settings
    // before Awake.
    void Awake() override { speedSeenInAwake = speed; }
    void Start() override { started = true; }
};

class SceneTest : public testsupport::EngineTest {
protected:
    SceneTest() {
        engine().RegisterScene("Splash", 0, [](engine::Scene&) { GameObject::Create("Logo"); });
        engine().RegisterScene("Game", 1, [](engine::Scene&) {
            GameObject* menu = GameObject::Create("Menu");
            menu->AddComponent<Settings>()->speed = 7;
        });
    }
};

TEST_F(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrame) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(0));
    // The load is accepted but not yet carried out.
    EXPECT_EQ(GameObject::Find("Logo"), nullptr);
    StepFrames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Splash");
    EXPECT_NE(GameObject::Find("Logo"), nullptr);

    ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
    StepFrames(1);
    EXPECT_EQ(GameObject::Find("Logo"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 1);
    // Builders set settings before the lifecycle begins.
    EXPECT_EQ(GameObject::Find("Menu")->GetComponent<Settings>()->speedSeenInAwake, 7);

    EXPECT_FALSE(engine::SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(log().Contains("Scene 'Nowhere' couldn't be loaded because it has not been registered"));
}

TEST_F(SceneTest, ALoadNowBuildsTheSceneBeforeTheNextFrameAndDropsAnEarlierRequest) {
    // Left pending on purpose: the immediate load that follows must cancel it, or the next frame
    // would switch to "Splash".
    ASSERT_TRUE(engine::SceneManager::LoadScene(0));
    ASSERT_TRUE(engine().LoadSceneNow(1));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
    auto* settings = GameObject::Find("Menu")->GetComponent<Settings>();
    EXPECT_EQ(settings->speedSeenInAwake, 7);
    EXPECT_FALSE(settings->started) << "Start belongs to the first frame";
    StepFrames(1);
    EXPECT_TRUE(settings->started);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game") << "the earlier request replaced it";
    EXPECT_EQ(GameObject::Find("Logo"), nullptr);

    ExpectErrorLines();
    EXPECT_FALSE(engine().LoadSceneNow(5));
    EXPECT_TRUE(log().Contains("Scene with build index 5 couldn't be loaded"));
    // A refused load leaves the current scene in place.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
}

TEST_F(SceneTest, ReloadDestroysSceneObjectsButNotSurvivors) {
    engine::SceneManager::LoadScene("Game");
    StepFrames(1);
    // Tells the old menu from the new one, which has the same name.
    engine::Ref<GameObject> menu(GameObject::Find("Menu"));
    GameObject* keeper = NewObject("Keeper");
    NewObject("Child", keeper);
    // Only the parent is marked; its child must survive with it.
    engine::DontDestroyOnLoad(*keeper);
    engine::Ref<GameObject> keeperRef(keeper);

    engine::SceneManager::LoadScene("Game");
    StepFrames(1);
    EXPECT_FALSE(menu);
    EXPECT_TRUE(keeperRef);
    EXPECT_NE(GameObject::Find("Keeper/Child"), nullptr);
    EXPECT_NE(GameObject::Find("Menu"), nullptr) << "the reloaded scene has a new menu";
}

TEST_F(SceneTest, AnAsynchronousLoadCompletesAfterAFewFrames) {
    auto op = engine::SceneManager::LoadSceneAsync("Game");
    ASSERT_TRUE(op);
    StepFrames(1);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("Menu"), nullptr);
    // Starts at 1 for the frame already stepped. The limit of 10 makes a load that never completes
    // fail the test instead of hanging it.
    int frames = 1;
    while (!op->isDone() && frames < 10) {
        StepFrames(1);
        ++frames;
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_GE(frames, 3);
    EXPECT_NE(GameObject::Find("Menu"), nullptr);
}

}  // namespace
