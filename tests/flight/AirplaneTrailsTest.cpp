/*
 * Drives trail renderers frame by frame and checks how many points they hold, first on a lone
 * renderer and then through the component that switches and wipes the aeroplane's trails. Tests
 * move an object and step a frame in turn, because a trail sees a position only when a frame runs.
 * The aeroplane fixture gives both tips five points up front, so a wipe or a skipped wipe shows in
 * the count.
 */
#include <gtest/gtest.h>

#include "flight/AirplaneTrails.h"
#include "platform/core/Time.h"
#include "platform/math/Vector3.h"
#include "platform/render/TrailRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::TrailRenderer;
using engine::Vector3;

class TrailsTest : public testsupport::EngineTest {
protected:
    // Moves the object to the position, then lets one frame pass so its trail can see it.
    void MoveAndStep(GameObject* object, Vector3 position) {
        object->transform().SetPosition(position);
        StepFrames(1);
    }
};

TEST_F(TrailsTest, TrailTakesPointsOnlyAfterMovingFarEnough) {
    GameObject* go = NewObject("Tip");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->minVertexDistance = 0.5f;

    // With a spacing of 0.5, z = 0 is kept as the first point, 0.4 is dropped, 1.0 is kept, 1.2 is
    // only 0.2 further on and is dropped, and 2.0 is kept.
    MoveAndStep(go, {0, 0, 0});
    MoveAndStep(go, {0, 0, 0.4f});  // too close to the newest point
    MoveAndStep(go, {0, 0, 1.0f});
    MoveAndStep(go, {0, 0, 1.2f});
    MoveAndStep(go, {0, 0, 2.0f});

    ASSERT_EQ(trail->positionCount(), 3);
    EXPECT_EQ(trail->GetPosition(0), Vector3(0, 0, 0));
    EXPECT_EQ(trail->GetPosition(1), Vector3(0, 0, 1.0f));
    EXPECT_EQ(trail->GetPosition(2), Vector3(0, 0, 2.0f));
    // Index 3 is one past the last point and reads as the zero vector.
    EXPECT_EQ(trail->GetPosition(3), Vector3::zero());
}

TEST_F(TrailsTest, PointsExpireAfterTheTrailTimeEvenWhileNotEmitting) {
    GameObject* go = NewObject("Tip");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;

    for (int i = 0; i < 10; ++i) MoveAndStep(go, {0, 0, static_cast<float>(i)});
    EXPECT_EQ(trail->positionCount(), 10);
    EXPECT_LE(trail->GetAge(0), trail->time);

    trail->emitting = false;
    for (int i = 10; i < 20; ++i) MoveAndStep(go, {0, 0, static_cast<float>(i)});
    // Ten frames of 1/60 s is less than the trail time: the oldest points are still there, no new ones.
    EXPECT_EQ(trail->positionCount(), 10);
    EXPECT_EQ(trail->GetPosition(9), Vector3(0, 0, 9));

    // The newest point is already about 0.17 s old, so another half second takes even that one
    // past the limit.
    StepSeconds(0.5f);
    EXPECT_EQ(trail->positionCount(), 0);

    trail->emitting = true;
    MoveAndStep(go, {0, 0, 30});
    EXPECT_EQ(trail->positionCount(), 1);
}

TEST_F(TrailsTest, PausedTimeDoesNotAgeTheTrail) {
    GameObject* go = NewObject("Tip");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.2f;
    MoveAndStep(go, {0, 0, 0});
    // With emission off the resting object cannot lay a fresh point, so the count changes only
    // through ageing.
    trail->emitting = false;
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(1.0f);
    EXPECT_EQ(trail->positionCount(), 1);
    engine::Time::SetTimeScale(1.0f);
    StepSeconds(0.3f);
    EXPECT_EQ(trail->positionCount(), 0);
}

class AirplaneTrailsTest : public TrailsTest {
protected:
    AirplaneTrailsTest() {
        aeroplane = NewObject("Aeroplane");
        container = NewObject("Trails", aeroplane);
        left = NewObject("LeftTip", container)->AddComponent<TrailRenderer>();
        right = NewObject("RightTip", container)->AddComponent<TrailRenderer>();
        trails = aeroplane->AddComponent<Vantor::AirplaneTrails>();
        trails->trailsContainer = container;
        // Moving the parent carries both tips along, one unit a frame.
        for (int i = 0; i < 5; ++i) MoveAndStep(aeroplane, {0, 0, static_cast<float>(i)});
    }

    GameObject* aeroplane;
    GameObject* container;
    TrailRenderer* left;
    TrailRenderer* right;
    Vantor::AirplaneTrails* trails;
};

TEST_F(AirplaneTrailsTest, ClearTrailsWipesActiveTrailsOnly) {
    ASSERT_EQ(left->positionCount(), 5);
    ASSERT_EQ(right->positionCount(), 5);
    right->gameObject().SetActive(false);

    trails->ClearTrails();

    EXPECT_EQ(left->positionCount(), 0);
    EXPECT_EQ(right->positionCount(), 5);
}

TEST_F(AirplaneTrailsTest, ActivateAndDeactivateSwitchTheContainer) {
    trails->DeactivateTrails();
    EXPECT_FALSE(container->activeSelf());
    // A deactivated container hides its renderers from the search, so nothing is wiped.
    trails->ClearTrails();
    EXPECT_EQ(left->positionCount(), 5);

    trails->ActivateTrails();
    EXPECT_TRUE(container->activeSelf());
    // No frame has run since the constructor, so all five points are still there to wipe.
    trails->ClearTrails();
    EXPECT_EQ(left->positionCount(), 0);
}

TEST_F(AirplaneTrailsTest, AnEmptyContainerIsSkipped) {
    // All three calls must do nothing without a container; the real one, still under the
    // aeroplane, shows it by staying active.
    trails->trailsContainer = nullptr;
    trails->ActivateTrails();
    trails->DeactivateTrails();
    trails->ClearTrails();
    EXPECT_TRUE(container->activeSelf());
    EXPECT_EQ(left->positionCount(), 5);
}

}  // namespace
