// The game's own scenes through the GL renderer: the test level in flight and the menus. Each
// frame is also written as a PNG, to $SKYPARCEL_SHOT_DIR when set (to look at), else to the
// test's temporary folder.
#include <gtest/gtest.h>

#if defined(SKYPARCEL_HAVE_GL)

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Autopilot.h"
#include "content/FollowCamera.h"
#include "content/GameScenes.h"
#include "content/TestLevel.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/UISystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GlShot.h"

namespace {

using engine::GameObject;

constexpr int kWidth = 960;
constexpr int kHeight = 540;

using testsupport::Rgb;

class GlSceneShotTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        if (!shot.available()) GTEST_SKIP() << "no headless GL on this machine: " << shot.unavailableReason();
        engine::PlayerPrefs::SetInt("TUTORIAL", 1);
    }
    // The renderer joins once the scene has run headless for a while, so only the frames that
    // are looked at pay for drawing.
    void Shoot(const std::string& name) { shot.Take(engine(), tempDir(), name, false); }

    Rgb At(int x, int y) const { return shot.At(x, y); }
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
        return shot.Count(x0, y0, x1, y1, test);
    }
    static bool Sky(Rgb p) { return p.b > 170 && p.b > p.r + 25; }
    static bool Grass(Rgb p) { return p.g > 90 && p.g > p.r + 20 && p.g > p.b + 20; }

    testsupport::GlShot shot{kWidth, kHeight};
};

TEST_F(GlSceneShotTest, TestLevelShowsSkyHillsAndTheAeroplaneFromBehind) {
    engine().RegisterScene("TestLevel", 0, content::BuildTestLevelScene);
    engine::SceneManager::LoadScene("TestLevel");
    StepFrames(2);
    GameObject* aeroplane = GameObject::Find("Aeroplane");
    ASSERT_NE(aeroplane, nullptr);
    aeroplane->AddComponent<content::Autopilot>();
    StepSeconds(3.0f);
    Shoot("test_level_takeoff");

    auto* follow = engine::Camera::main()->GetComponent<content::FollowCamera>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->target(), aeroplane);
    const engine::Vector3 fromPlane =
        engine::Camera::main()->transform().position() - aeroplane->transform().position();
    EXPECT_GT(fromPlane.y, 1.0f) << "above";
    EXPECT_LT(engine::Vector3::Dot(fromPlane, aeroplane->transform().forward()), -3.0f) << "behind";

    EXPECT_GT(Count(0, 0, kWidth, kHeight / 6, Sky), kWidth * kHeight / 6 / 4 / 2) << "sky across the top";
    EXPECT_GT(Count(0, kHeight * 2 / 3, kWidth, kHeight, Grass), 500) << "grass below";
    // The white-and-red aeroplane sits in the middle of the picture.
    auto red = [](Rgb p) { return p.r > 150 && p.g < 90 && p.b < 90; };
    EXPECT_GT(Count(kWidth / 3, kHeight / 3, kWidth * 2 / 3, kHeight * 5 / 6, red), 20);

    StepSeconds(6.0f);
    Shoot("test_level_flight");
    EXPECT_GT(Count(0, 0, kWidth, kHeight / 6, Sky), kWidth * kHeight / 6 / 4 / 2);
}

TEST_F(GlSceneShotTest, MainMenuAndLevelSelect) {
    StartGame();
    engine::SceneManager::LoadScene("Game");
    StepFrames(2);
    StepSeconds(1.5f);
    Shoot("main_menu");
    // The title panel's deep blue behind the golden title, over the light sky background.
    auto panel = [](Rgb p) { return p.r < 50 && p.g < 70 && p.b > 60 && p.b < 120; };
    EXPECT_GT(Count(kWidth / 4, kHeight / 8, kWidth * 3 / 4, kHeight / 3, panel), 1000);
    auto gold = [](Rgb p) { return p.r > 200 && p.g > 130 && p.g < 220 && p.b < 110; };
    EXPECT_GT(Count(kWidth / 4, kHeight / 8, kWidth * 3 / 4, kHeight / 3, gold), 100);

    ASSERT_TRUE(StepUntil([] { return engine::UISystem::Current().ClickObjectNamed("StartButton"); }, 5.0f));
    StepSeconds(1.0f);
    Shoot("level_select");

    ASSERT_TRUE(engine::UISystem::Current().ClickObjectNamed("Level 1"));
    StepSeconds(0.5f);
    ASSERT_TRUE(StepUntil([] { return engine::UISystem::Current().ClickObjectNamed("PlayButton"); }, 12.0f));
    StepSeconds(2.0f);
    Shoot("level_1_start");
    EXPECT_GT(Count(0, 0, kWidth, kHeight / 6, Sky), 1000);
}

}  // namespace

#else

// Without the GL renderer in the build these pictures cannot be made: said, not passed.
TEST(GlSceneShotTest, NeedsTheGlBackend) {
    GTEST_SKIP() << "built without libepoxy: the GL renderer is not part of this build";
}

#endif
