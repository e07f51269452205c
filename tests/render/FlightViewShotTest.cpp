// Level 1 in flight through the GL renderer, as the chase camera shows it: the drop zone's
// beacon ahead and above the aeroplane, the ground readable high up, and the way to a target
// behind the aeroplane. Each frame is also written as a PNG, to $SKYPARCEL_SHOT_DIR when set.
#include <gtest/gtest.h>

#if defined(SKYPARCEL_HAVE_GL)

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Autopilot.h"
#include "hub/MainManager.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FirstFlightLessons.h"
#include "tests/support/GlShot.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

constexpr int kWidth = 960;
constexpr int kHeight = 540;

using testsupport::Rgb;

class FlightViewShotTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        if (!shot.available()) GTEST_SKIP() << "no headless GL on this machine: " << shot.unavailableReason();
        engine::PlayerPrefs::SetInt("TUTORIAL", 1);
        StartGame();
        MainManager::Instance()->iTargetLevel = 0;
        engine::SceneManager::LoadScene("Game");
        StepFrames(3);
        ASSERT_TRUE(
            StepUntil([] { return engine::UISystem::Current().ClickObjectNamed("PlayButton"); }, 12.0f));
        StepSeconds(3.5f);  // the start menu goes
        // What follows is about the drop zones, which open once the first flight's rings are flown.
        ASSERT_TRUE(testsupport::FlyTheLessons(engine()));
        aeroplane = GameObject::Find("Aeroplane");
        ASSERT_NE(aeroplane, nullptr);
        target = GameObject::Find("Target 1");
        ASSERT_NE(target, nullptr);
    }
    // Puts the aeroplane in level flight somewhere, heading along the given yaw, and lets the
    // camera settle behind it.
    void FlyAt(Vector3 position, float yawDegrees) {
        auto* body = aeroplane->GetComponent<engine::Rigidbody>();
        const Quaternion heading = Quaternion::Euler(0.0f, yawDegrees, 0.0f);
        for (int i = 0; i < 240; ++i) {
            body->SetPosition(position);
            body->SetRotation(heading);
            aeroplane->transform().SetPositionAndRotation(position, heading);
            body->SetVelocity(heading * Vector3(0.0f, 0.0f, 10.0f));
            body->SetAngularVelocity(Vector3::zero());
            StepFrames(1);
        }
    }

    void Shoot(const std::string& name) { shot.Take(engine(), tempDir(), name); }

    // Pixel rows count from the top of the picture.
    Rgb At(int x, int y) const { return shot.At(x, y); }
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
        return shot.Count(x0, y0, x1, y1, test);
    }
    static bool Grass(Rgb p) { return p.g > 90 && p.g > p.r + 20 && p.g > p.b + 20; }

    testsupport::GlShot shot{kWidth, kHeight};
    GameObject* aeroplane = nullptr;
    GameObject* target = nullptr;
};

TEST_F(FlightViewShotTest, TargetAheadStandsClearOfTheAeroplane) {
    const Vector3 drop = target->transform().position();
    FlyAt(drop + Vector3(0.0f, 0.0f, -70.0f), 0.0f);
    Shoot("flight_target_ahead");
    // In the camera's picture, the drop zone stands clearly above the aeroplane, not behind it.
    const engine::Transform& view = engine::Camera::main()->transform();
    const Vector3 plane = view.InverseTransformPoint(aeroplane->transform().position());
    const Vector3 zone = view.InverseTransformPoint(drop);
    EXPECT_GT(zone.y / zone.z - plane.y / plane.z, 0.2f);
    // The beacon's golden column rises over the zone, in the upper half of the picture.
    auto beacon = [](Rgb p) { return p.r > 200 && p.g > 170 && p.b < 160 && p.r - p.b > 60; };
    EXPECT_GT(Count(kWidth / 3, kHeight / 8, kWidth * 2 / 3, kHeight / 2, beacon), 100);
    EXPECT_TRUE(GameObject::Find("TargetMarker")) << "the marker stands on the target in view";
}

TEST_F(FlightViewShotTest, TargetBehind) {
    const Vector3 drop = target->transform().position();
    FlyAt(drop + Vector3(0.0f, 0.0f, -70.0f), 180.0f);
    Shoot("flight_target_behind");
    GameObject* marker = GameObject::Find("TargetMarker");
    ASSERT_NE(marker, nullptr) << "the edge marker shows the way";
    EXPECT_EQ(marker->transform().Find("Distance")->gameObject().GetComponent<engine::Text>()->text.back(),
              'm');
    // The arrow keeps its length in the picture: it points across the view, not at the camera.
    const engine::Transform& view = engine::Camera::main()->transform();
    const engine::Transform* arrow = aeroplane->transform().Find("WaypointArrow/Arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_LT(std::abs(Vector3::Dot(arrow->forward(), view.forward())), 0.6f);
}

TEST_F(FlightViewShotTest, GroundReadsHighUp) {
    const Vector3 drop = target->transform().position();
    FlyAt(Vector3(drop.x, 120.0f, drop.z - 90.0f), 0.0f);
    Shoot("flight_high");
    EXPECT_GT(Count(0, kHeight * 2 / 3, kWidth, kHeight, Grass), 1000) << "green ground below";
    EXPECT_GT(Count(0, kHeight / 2 + 20, kWidth, kHeight * 2 / 3, Grass), 1000) << "and on to the horizon";
}

}  // namespace

#else

// Without the GL renderer in the build these pictures cannot be made: said, not passed.
TEST(FlightViewShotTest, NeedsTheGlBackend) {
    GTEST_SKIP() << "built without libepoxy: the GL renderer is not part of this build";
}

#endif
