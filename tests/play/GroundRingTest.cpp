// The marks on the ground below the aeroplane and below the current goal.
#include <gtest/gtest.h>

#include "hub/MainManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "play/GroundRing.h"
#include "play/WaypointArrow.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector3;

// The test bodies set either follow or arrow on the ring after construction, because the fixture
// leaves both unset and wires just the floor and the two marks.
class GroundRingTest : public testsupport::EngineTest {
protected:
    GroundRingTest() {
        StartHub();
        engine::GameObject* ground = NewObject("Ground");
        // The box is 1 high and centred at -0.5, so its top face lies at y = 0. That lets the
        // tests compare the ring's height with lift alone and the stem's length with the
        // aeroplane's y. It reaches 100 units from the centre in x and z.
        ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->size = {200.0f, 1.0f, 200.0f};
        engine::GameObject* marks = NewObject("Marks");
        ring = marks->AddComponent<Vantor::GroundRing>();
        ring->ring = &NewObject("Ring", marks)->transform();
        ring->stem = &NewObject("Stem", marks)->transform();
    }
    Vantor::GroundRing* ring = nullptr;
};

TEST_F(GroundRingTest, LiesOnTheGroundBelowWhatItFollowsPastItsOwnHull) {
    engine::GameObject* plane = NewObject("Aeroplane");
    // The aeroplane's own hull and a trigger volume below it are not ground.
    plane->AddComponent<engine::SphereCollider>()->radius = 1.0f;
    engine::GameObject* zone = NewObject("Zone");
    zone->transform().SetPosition({30.0f, 6.0f, 10.0f});
    auto* volume = zone->AddComponent<engine::SphereCollider>();
    volume->isTrigger = true;
    volume->radius = 4.0f;
    ring->follow = &plane->transform();
    // At (30, 20, 10) the zone fills heights 2 to 10 straight below, so a search that counted
    // triggers would stop at 10 instead of 0.
    for (const Vector3 at :
         {Vector3(0.0f, 12.0f, 0.0f), Vector3(30.0f, 20.0f, 10.0f), Vector3(-50.0f, 3.0f, 40.0f)}) {
        plane->transform().SetPosition(at);
        StepFrames(2);
        ASSERT_TRUE(ring->ring->gameObject().activeSelf());
        EXPECT_NEAR(ring->ring->position().x, at.x, 1e-3f);
        EXPECT_NEAR(ring->ring->position().z, at.z, 1e-3f);
        EXPECT_NEAR(ring->ring->position().y, ring->lift, 1e-3f)
            << "on the ground, not on the hull or the zone";
        EXPECT_NEAR(ring->stem->localScale().y, at.y, 1e-3f) << "the line reaches up to it";
    }
    // x = 500 is well past the floor's edge at 100.
    plane->transform().SetPosition({500.0f, 10.0f, 0.0f});
    StepFrames(2);
    EXPECT_FALSE(ring->ring->gameObject().activeSelf()) << "no ground below";
}

TEST_F(GroundRingTest, FollowsTheArrowsTargetAndHidesWithIt) {
    engine::GameObject* rig = NewObject("ArrowRig");
    auto* arrow = rig->AddComponent<Vantor::WaypointArrow>();
    // With follow left null, the arrow's target alone decides where the ring goes, and a null
    // target must hide it.
    ring->arrow = arrow;
    StepFrames(1);
    EXPECT_FALSE(ring->ring->gameObject().activeSelf()) << "no goal yet";
    engine::GameObject* shop = NewObject("Shop");
    shop->transform().SetPosition({-20.0f, 15.0f, 5.0f});
    arrow->target = &shop->transform();
    StepFrames(1);
    ASSERT_TRUE(ring->ring->gameObject().activeSelf());
    EXPECT_NEAR(ring->ring->position().x, -20.0f, 1e-3f);
    // The arrow's target pointer is left set here, so hiding the ring depends on the shop's active
    // state and not on a null check.
    shop->SetActive(false);
    StepFrames(1);
    EXPECT_FALSE(ring->ring->gameObject().activeSelf()) << "the goal has gone";
}

}  // namespace
