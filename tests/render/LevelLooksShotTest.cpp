// Each place looks like itself: levels of different palettes, seen from above their platform
// through the GL renderer, show their own ground and sky. The frames are written as PNGs, to
// $SKYPARCEL_SHOT_DIR when set, to look at.
#include <gtest/gtest.h>

#if defined(SKYPARCEL_HAVE_GL)

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hub/MainManager.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UISystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GlShot.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr int kWidth = 640;
constexpr int kHeight = 360;

using Average = testsupport::GlShot::Mean;

struct Look {
    int level;  // from 1
    const char* name;
    // Tests the mean colours of the two bands; a place that is told by one band alone leaves the
    // other parameter unnamed.
    std::function<bool(Average ground, Average sky)> looksRight;
};

class LevelLooksShotTest : public testsupport::EngineTest, public ::testing::WithParamInterface<Look> {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running. The shot is a member, so it
        // already exists when this asks.
        if (!shot.available()) GTEST_SKIP() << "no headless GL on this machine: " << shot.unavailableReason();
    }
    Average Mean(int y0, int y1) const { return shot.MeanOfRows(y0, y1, 3); }

    testsupport::GlShot shot{kWidth, kHeight};
};

TEST_P(LevelLooksShotTest, GroundAndSkyAreThePlacesOwn) {
    const Look& look = GetParam();
    engine::PlayerPrefs::SetInt("TUTORIAL", 1);
    StartGame();
    // Levels count from 0 here and from 1 in Look, so the desert's 12 becomes 11. It is set before
    // the scene loads, so that the load finds it.
    MainManager::Instance()->iTargetLevel = look.level - 1;
    engine::SceneManager::LoadScene("Game");
    StepFrames(3);
    // The predicate does the clicking itself: it is tried again until a click lands, and the test
    // stops here if none does in time.
    ASSERT_TRUE(StepUntil([] { return engine::UISystem::Current().ClickObjectNamed("PlayButton"); }, 12.0f));
    StepSeconds(3.5f);  // the start menu goes

    // Held high over the platform, looking out over the level.
    engine::GameObject* aeroplane = engine::GameObject::Find("Aeroplane");
    ASSERT_NE(aeroplane, nullptr);
    auto* body = aeroplane->GetComponent<engine::Rigidbody>();
    const Vector3 at{0.0f, 45.0f, -40.0f};
    // The pose is written again before each step, on the body and the transform alike, because the
    // step itself moves the aeroplane. It therefore stays at one spot for all 180 frames although
    // its velocity is 10 forward.
    for (int i = 0; i < 180; ++i) {
        body->SetPosition(at);
        body->SetRotation(Quaternion::identity());
        aeroplane->transform().SetPositionAndRotation(at, Quaternion::identity());
        body->SetVelocity({0.0f, 0.0f, 10.0f});
        body->SetAngularVelocity(Vector3::zero());
        StepFrames(1);
    }
    shot.Take(engine(), tempDir(), "level_" + std::to_string(look.level) + "_look");

    // Rows count from the top, so at a height of 360 the ground is rows 270 to 360 and the sky
    // rows 60 to 90.
    const Average ground = Mean(kHeight * 3 / 4, kHeight);
    const Average sky = Mean(kHeight / 6, kHeight / 4);  // below the HUD's top row
    EXPECT_TRUE(look.looksRight(ground, sky))
        << look.name << ": ground " << ground.r << "," << ground.g << "," << ground.b << " sky " << sky.r
        << "," << sky.g << "," << sky.b;
}

// The bounds are loose, to tell palettes apart and not to pin exact colours. A meadow ground of
// 90,130,80 passes, as 130 beats both 110 and 100; at 115,130,80 it fails, as 130 is below 135.
// The names become test name suffixes, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Places, LevelLooksShotTest,
    ::testing::Values(
        Look{1, "meadow",
             [](Average g, Average s) { return g.g > g.r + 20 && g.g > g.b + 20 && s.b > s.r + 30; }},
        Look{12, "desert", [](Average g, Average) { return g.r > g.g && g.g > g.b && g.r > 140; }},
        Look{15, "snow", [](Average g, Average) { return g.r > 170 && g.g > 170 && g.b > 180; }},
        Look{10, "sunset", [](Average, Average s) { return s.r > s.b; }},
        Look{18, "dusk", [](Average g, Average s) { return g.g < 140 && s.b > s.r; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

#else

// Without the GL renderer in the build these pictures cannot be made: said, not passed.
TEST(LevelLooksShotTest, NeedsTheGlBackend) {
    GTEST_SKIP() << "built without libepoxy: the GL renderer is not part of this build";
}

#endif
