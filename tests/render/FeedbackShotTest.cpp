// What the moments of play look like through the GL renderer on level 1: the confetti of a
// delivery, the turn-back warning (a glow at the edges, not a white screen), crash dust, the low
// fuel banner and the end popup's stars. Each picture is written as a PNG as well, to
// $SKYPARCEL_SHOT_DIR when set.
#include <gtest/gtest.h>

#if defined(SKYPARCEL_HAVE_GL)

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "fuel/FuelController.h"
#include "fuel/PickupSphere.h"
#include "hub/MainManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UISystem.h"
#include "tests/support/FirstFlightLessons.h"
#include "tests/support/GlShot.h"
#include "tests/support/LevelRunFixture.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using testsupport::Rgb;

constexpr int kWidth = 960;
constexpr int kHeight = 540;

class FeedbackShotTest : public testsupport::LevelRunTest {
protected:
    void SetUp() override {
        if (!shot.available()) GTEST_SKIP() << "no headless GL on this machine: " << shot.unavailableReason();
        engine::PlayerPrefs::SetInt("REVIEW", 1);  // no store-review prompt over the end popup
        OpenLevel(0, 1);
        ASSERT_TRUE(
            StepUntil([] { return engine::UISystem::Current().ClickObjectNamed("PlayButton"); }, 12.0f));
        StepSeconds(3.5f);  // the start menu goes
        // What follows is about the drop zones, which open once the first flight's rings are flown.
        ASSERT_TRUE(testsupport::FlyTheLessons(engine()));
        aeroplane = GameObject::Find("Aeroplane");
        ASSERT_NE(aeroplane, nullptr);
        body = aeroplane->GetComponent<engine::Rigidbody>();
    }
    // Holds the aeroplane in level flight along +z through the given point for a few seconds, so
    // the chase camera settles behind it, then lets it fly on.
    void FlyAt(Vector3 position, int frames = 180) {
        for (int i = 0; i < frames; ++i) {
            body->SetPosition(position);
            body->SetRotation(Quaternion::identity());
            aeroplane->transform().SetPositionAndRotation(position, Quaternion::identity());
            body->SetVelocity({0.0f, 0.0f, 10.0f});
            body->SetAngularVelocity(Vector3::zero());
            StepFrames(1);
        }
    }
    void Shoot(const std::string& name) { shot.Take(engine(), tempDir(), name); }
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
        return shot.Count(x0, y0, x1, y1, test);
    }

    // The picture of the world below the HUD's top row and above its bottom corner buttons.
    int CountInView(const std::function<bool(Rgb)>& test) const {
        return Count(kWidth / 6, 110, kWidth * 5 / 6, kHeight - 90, test);
    }
    static constexpr int kViewSamples = (kWidth * 2 / 3 / 2) * ((kHeight - 200) / 2);

    static bool Gold(Rgb p) { return p.r > 200 && p.g > 140 && p.b < 130 && p.r - p.b > 100; }
    // Greyish brown: neither grass nor sky nor the aeroplane's red and white.
    static bool Dust(Rgb p) {
        return p.r > 90 && p.r < 200 && std::abs(p.r - p.g) < 25 && p.r - p.b > 12 && p.r - p.b < 70;
    }
    static bool NearWhite(Rgb p) { return p.r > 235 && p.g > 235 && p.b > 235; }

    testsupport::GlShot shot{kWidth, kHeight};
    GameObject* aeroplane = nullptr;
    engine::Rigidbody* body = nullptr;
};

TEST_F(FeedbackShotTest, ADeliveryBurstsInTheZone) {
    GameObject* target = GameObject::Find("Target 1");
    ASSERT_NE(target, nullptr);
    FlyAt(target->transform().position() + Vector3(0.0f, 0.0f, -40.0f));
    ASSERT_TRUE(StepUntil([&] { return log().Contains("OnEnterTarget"); }, 6.0f));
    StepSeconds(0.3f);
    Shoot("feedback_delivery_drop");
    // The zone lies ahead of the aeroplane and below the camera: the lower middle of the view.
    auto ahead = [this] { return Count(kWidth / 4, kHeight / 2, kWidth * 3 / 4, kHeight - 60, Gold); };
    const int falling = ahead();
    StepSeconds(0.25f);
    Shoot("feedback_delivery_burst");
    const int landed = ahead();
    std::printf("gold pixels while falling %d, after landing %d\n", falling, landed);
    EXPECT_GT(landed, falling + 120) << "the parcel lands in a burst of confetti ahead of the camera";

    // The level's other parcels, each after a reload at the shop, for the end popup.
    for (int next = 2; GameObject* more = GameObject::Find("Target " + std::to_string(next)); ++next) {
        GameObject* shop = GameObject::Find("Shop");
        ASSERT_NE(shop, nullptr);
        FlyAt(shop->transform().position() + Vector3(0.0f, 0.0f, -20.0f), 60);
        ASSERT_TRUE(StepUntil([] { return !MainManager::Instance()->bEmpty; }, 4.0f)) << "reloaded";
        FlyAt(more->transform().position() + Vector3(0.0f, 0.0f, -20.0f), 60);
        ASSERT_TRUE(StepUntil([] { return MainManager::Instance()->bEmpty; }, 4.0f)) << "delivered";
    }

    ASSERT_TRUE(StepUntil([] { return GameObject::Find("WinPopup") != nullptr; }, 3.0f));
    // The stars' row on the popup, left of the badge in its corner.
    auto starRow = [this] { return Count(kWidth / 2 - 150, 140, kWidth / 2 + 150, 240, Gold); };
    StepSeconds(0.95f);
    Shoot("feedback_stars_first");
    const int first = starRow();
    StepSeconds(1.05f);
    Shoot("feedback_stars_all");
    const int all = starRow();
    std::printf("gold pixels of the stars: first %d, all %d\n", first, all);
    EXPECT_GT(first, 100) << "the first star is out";
    EXPECT_GT(all, 2.4 * first) << "then the other two";
}

TEST_F(FeedbackShotTest, APickupSparklesAsItIsTaken) {
    Vantor::PickupSphere* star = nullptr;
    for (auto* pickup : engine().FindObjectsOfType<Vantor::PickupSphere>())
        if (pickup->gameObject().activeInHierarchy() && pickup->pickup_type == Vantor::kPickupStar)
            star = pickup;
    ASSERT_NE(star, nullptr);
    // Off to the side of the level, with no drop zone or its marker in the view ahead.
    const Vector3 at{-150.0f, 30.0f, 230.0f};
    star->transform().SetPosition(at);
    FlyAt(at + Vector3(0.0f, 0.0f, -30.0f), 120);
    // Round the aeroplane, leaving out the drop zone's golden column straight ahead.
    auto nearby = [this] {
        return Count(kWidth / 3, kHeight / 3, kWidth / 2 - 25, kHeight - 60, Gold) +
               Count(kWidth / 2 + 25, kHeight / 3, kWidth * 2 / 3, kHeight - 60, Gold);
    };
    ASSERT_TRUE(StepUntil([&] { return aeroplane->transform().position().z > at.z - 6.0f; }, 4.0f));
    Shoot("feedback_pickup_ahead");
    const int before = nearby();  // the star itself, just ahead
    ASSERT_TRUE(StepUntil([&] { return star->activated(); }, 1.0f));
    StepSeconds(0.2f);
    Shoot("feedback_pickup_sparkle");
    const int sparkle = nearby();
    std::printf("gold pixels of the star ahead %d, of its sparkle %d\n", before, sparkle);
    // Gold sparks and white glints around the aeroplane, where the star was.
    EXPECT_GT(sparkle, 2 * before + 100);
}

TEST_F(FeedbackShotTest, LeavingTheLevelWarnsWithoutWhitingOut) {
    FlyAt({0.0f, 60.0f, 370.0f}, 30);
    ASSERT_TRUE(StepUntil([&] { return aeroplane->transform().position().z > 392.0f; }, 4.0f));
    StepSeconds(0.9f);
    Shoot("feedback_turn_back");
    EXPECT_NE(GameObject::Find("TurnBack"), nullptr);
    const int white = CountInView(NearWhite);
    std::printf("near-white share of the view %.2f\n", static_cast<double>(white) / kViewSamples);
    EXPECT_LT(white, kViewSamples / 5) << "the glow brightens the view, it does not white it out";
    // The edges glow warm: orange laid over sky and grass alike.
    auto warm = [](Rgb p) { return p.r > p.b + 50 && p.r > 150; };
    EXPECT_GT(Count(0, 120, 12, kHeight - 120, warm), 0.8 * (6 * (kHeight - 240) / 2 / 2));
    EXPECT_GT(Count(kWidth - 12, 120, kWidth, kHeight - 120, warm), 0.8 * (6 * (kHeight - 240) / 2 / 2));
}

TEST_F(FeedbackShotTest, ACrashThrowsDust) {
    GameObject* wall = NewObject("Wall");
    wall->transform().SetPosition({0.0f, 30.0f, 120.0f});
    wall->AddComponent<engine::BoxCollider>()->size = {40.0f, 40.0f, 1.0f};
    FlyAt({0.0f, 30.0f, 100.0f}, 100);
    ASSERT_TRUE(StepUntil([&] { return log().Contains("RegisterCrash"); }, 3.0f));
    StepSeconds(0.15f);
    Shoot("feedback_crash_dust");
    const int dust = CountInView(Dust);
    std::printf("dust pixels %d\n", dust);
    EXPECT_GT(dust, 400);
}

TEST_F(FeedbackShotTest, LowFuelShowsOnTheHud) {
    engine::FindObjectOfType<Vantor::FuelController>()->SetFuelAmount(0.2f);
    FlyAt({0.0f, 30.0f, 60.0f}, 60);
    Shoot("feedback_low_fuel");
    // The red banner beside the gauge.
    auto red = [](Rgb p) { return p.r > 150 && p.r > p.g + 60 && p.r > p.b + 40; };
    EXPECT_GT(Count(160, 95, 400, 145, red), 800);
}

}  // namespace

#else

// Without the GL renderer in the build these pictures cannot be made: said, not passed.
TEST(FeedbackShotTest, NeedsTheGlBackend) {
    GTEST_SKIP() << "built without libepoxy: the GL renderer is not part of this build";
}

#endif
