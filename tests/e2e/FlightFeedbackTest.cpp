// The picture of the aeroplane's moments on the test level: a crash throws dust where it
// happened and jolts the camera, a delivery drops the parcel into the zone in a burst, a reload
// at the shop sparkles, and nothing of it plays for flags an earlier attempt left on the hub.
#include <gtest/gtest.h>

#include "content/Autopilot.h"
#include "content/TestLevel.h"
#include "hub/MainManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/CameraShake.h"
#include "presentation/DeliveryDrop.h"
#include "tests/e2e/TestLevelRoute.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

class FlightFeedbackTest : public e2e::TestLevelTest {
protected:
    ParticleSystem* Effect(const char* path) {
        engine::Transform* found = aeroplane->transform().Find(path);
        return found ? found->gameObject().GetComponent<ParticleSystem>() : nullptr;
    }
};

TEST_F(FlightFeedbackTest, ACrashThrowsDustWhereItHappenedAndJoltsTheCamera) {
    LoadTestLevel();
    StepSeconds(1.0f);
    ParticleSystem* dust = Effect("Effects/CrashDust");
    ASSERT_NE(dust, nullptr);
    auto* shake = engine::FindObjectOfType<Vantor::CameraShake>();
    ASSERT_NE(shake, nullptr);
    EXPECT_FALSE(dust->IsAlive());

    GameObject* wall = NewObject("Wall");
    wall->transform().SetPosition({0.0f, 30.0f, 120.0f});
    wall->AddComponent<engine::BoxCollider>()->size = {40.0f, 40.0f, 1.0f};
    e2e::PlaceAeroplane(*aeroplane, {0.0f, 30.0f, 110.0f}, {0.0f, 0.0f, 30.0f});
    ASSERT_TRUE(StepUntil([&] { return hub->bCrashed; }, 3.0f));
    StepFrames(1);
    EXPECT_TRUE(dust->IsAlive());
    EXPECT_TRUE(shake->shaking());
    ASSERT_TRUE(StepUntil([&] { return tracker->life == 2; }, 2.0f)) << "the crash's reset";
    // The aeroplane is back on its platform; its dust stays by the wall.
    ASSERT_GT(dust->particleCount(), 0);
    EXPECT_LT(Vector3::Distance(dust->particles().front().position, {0.0f, 30.0f, 118.0f}), 12.0f);
    StepSeconds(1.0f);
    EXPECT_FALSE(shake->shaking());
}

TEST_F(FlightFeedbackTest, ADeliveryDropsTheParcelIntoTheZoneAndTheShopSparkles) {
    LoadTestLevel();
    aeroplane->AddComponent<content::Autopilot>();
    GameObject* show = GameObject::Find("Target 1 Drop");
    ASSERT_NE(show, nullptr);
    auto* drop = show->GetComponent<Vantor::DeliveryDrop>();
    auto* burst = show->transform().Find("Burst")->gameObject().GetComponent<ParticleSystem>();
    ParticleSystem* sparkle = Effect("Effects/RefuelSparkle");
    ASSERT_NE(sparkle, nullptr);

    ASSERT_TRUE(StepUntil([&] { return drop->dropping(); }, 60.0f)) << "the first delivery";
    EXPECT_EQ(tracker->numPickupsCollected(), 1);
    GameObject* parcel = &show->transform().Find("FallingParcel")->gameObject();
    EXPECT_TRUE(parcel->activeSelf()) << "the parcel is seen falling";
    EXPECT_FALSE(burst->IsAlive());
    ASSERT_TRUE(StepUntil([&] { return !drop->dropping(); }, 1.0f));
    EXPECT_TRUE(burst->IsAlive()) << "it lands in a burst";
    EXPECT_FALSE(parcel->activeSelf());
    EXPECT_LT(Vector3::Distance(parcel->transform().position(), drop->landingPoint), 0.5f);
    EXPECT_FALSE(sparkle->IsAlive());

    ASSERT_TRUE(StepUntil([&] { return !hub->bEmpty; }, 60.0f)) << "the shop visit";
    StepFrames(1);
    EXPECT_TRUE(sparkle->IsAlive());
}

TEST_F(FlightFeedbackTest, FlagsLeftByAnEarlierAttemptPlayNothing) {
    // An attempt that ended delivered and crashed, as a reload might find the hub.
    MainManager::Instance()->bEmpty = true;
    MainManager::Instance()->bCrashed = true;
    LoadTestLevel();
    StepSeconds(0.5f);
    EXPECT_FALSE(Effect("Effects/RefuelSparkle")->IsAlive());
    EXPECT_FALSE(Effect("Effects/CrashDust")->IsAlive());
    EXPECT_FALSE(engine::FindObjectOfType<Vantor::CameraShake>()->shaking());
}

}  // namespace
