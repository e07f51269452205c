/*
 * Compares a gathered neighbourhood search with a direct physics sphere query over the same
 * scattered scene. The fixture places the colliders, steps frames so the physics world has their
 * poses, and keeps the small spheres' positions as the points to search around. Each test gathers
 * candidates for those points with a reach and a layer mask, then asks whether a sphere is covered
 * or what lies within it. Gathering has to come first, since a fresh neighbourhood covers nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "scenery/FlockNeighbourhood.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using Vantor::FlockNeighbourhood;

constexpr int kSearched = 8;
constexpr int kOther = 3;
// The layer is an index and the query wants a bit set, so layer 8 becomes bit 8.
constexpr uint32_t kMask = 1u << kSearched;

// A crowd of small spheres (some of them triggers, some on another layer) with a few turned
// boxes and one large sphere among them: the picks must agree with the sphere query on all.
class FlockNeighbourhoodTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::mt19937 random(5u);
        std::uniform_real_distribution<float> spread(-15.0f, 15.0f);
        // Positions fall in a cube 30 units wide. The same spread times 6 gives angles from -90 to
        // 90 degrees, so the boxes rarely line up with the axes.
        auto place = [&](GameObject* object, int layer) {
            object->layer = layer;
            object->transform().SetPositionAndRotation(
                {spread(random), spread(random), spread(random)},
                Quaternion::Euler(spread(random) * 6.0f, spread(random) * 6.0f, 0.0f));
        };
        for (int i = 0; i < 60; ++i) {
            engine::ActivationBatch batch;
            GameObject* object = NewObject("Sphere");
            // Indices 0, 7, 14 up to 56 go to the other layer, which leaves 51 of the 60 spheres
            // searchable.
            place(object, i % 7 == 0 ? kOther : kSearched);
            auto* sphere = object->AddComponent<engine::SphereCollider>();
            sphere->radius = 0.5f;
            sphere->isTrigger = i % 2 == 0;
            colliders.push_back(sphere);
        }
        for (int i = 0; i < 4; ++i) {
            engine::ActivationBatch batch;
            GameObject* object = NewObject("Box");
            place(object, kSearched);
            object->AddComponent<engine::BoxCollider>()->size = {3.0f, 1.0f, 6.0f};
        }
        {
            engine::ActivationBatch batch;
            GameObject* object = NewObject("Boulder");
            place(object, kSearched);
            object->AddComponent<engine::SphereCollider>()->radius = 4.0f;
        }
        StepFrames(2);  // the physics world takes in the colliders' poses
        // Entry i of birds is the centre of colliders[i]; tests pair the two by index. Boxes and
        // the boulder are in neither list.
        for (Collider* c : colliders) birds.push_back(c->transform().position());
    }

    std::vector<Collider*> colliders;
    std::vector<Vector3> birds;
};

TEST_F(FlockNeighbourhoodTest, PicksWhatTheSphereQueryFindsInItsOrder) {
    std::mt19937 random(9u);
    std::uniform_real_distribution<float> jitter(-0.4f, 0.4f);
    for (float reach : {0.0f, 2.5f, 10.0f}) {
        FlockNeighbourhood neighbourhood;
        neighbourhood.Gather(engine::PhysicsWorld::Current(), birds, reach, kMask);
        for (const Vector3& bird : birds) {
            // The jitter moves the point up to 0.4 * sqrt(3), about 0.69, away from the gathered
            // position, so coverage must hold slightly off the points handed to Gather.
            const Vector3 p = bird + Vector3(jitter(random), jitter(random), jitter(random));
            ASSERT_TRUE(neighbourhood.Covers(p, reach));
            std::vector<Collider*> picked;
            neighbourhood.Find(p, reach, picked);
            // Vector equality compares order as well as content, so the picks must come out in the
            // query's own sequence.
            EXPECT_EQ(picked, engine::Physics::OverlapSphere(p, reach, static_cast<int>(kMask)))
                << "reach " << reach;
        }
    }
}

TEST_F(FlockNeighbourhoodTest, CoversOnlyAroundWhatItGathered) {
    FlockNeighbourhood neighbourhood;
    EXPECT_FALSE(neighbourhood.Covers(birds.front(), 1.0f)) << "nothing gathered yet";
    neighbourhood.Gather(engine::PhysicsWorld::Current(), birds, 1.0f, kMask);
    EXPECT_TRUE(neighbourhood.Covers(birds.front(), 1.0f));
    EXPECT_FALSE(neighbourhood.Covers({200, 0, 0}, 1.0f));
    EXPECT_FALSE(neighbourhood.Covers(birds.front(), 100.0f)) << "a wider sphere than gathered for";
}

TEST_F(FlockNeighbourhoodTest, AColliderSwitchedOffAfterTheGatheringIsNotPicked) {
    FlockNeighbourhood neighbourhood;
    neighbourhood.Gather(engine::PhysicsWorld::Current(), birds, 3.0f, kMask);
    // Index 1 is not a multiple of 7, so it is on the searched layer, and it is odd, so it is no
    // trigger.
    Collider* gone = colliders[1];  // a searched, solid sphere
    std::vector<Collider*> picked;
    neighbourhood.Find(birds[1], 3.0f, picked);
    ASSERT_NE(std::find(picked.begin(), picked.end(), gone), picked.end());

    // No new Gather follows, so Find itself has to notice the collider's present state. It must
    // also replace the old contents of picked, or the entry found before would still be there.
    gone->SetEnabled(false);
    neighbourhood.Find(birds[1], 3.0f, picked);
    EXPECT_EQ(std::find(picked.begin(), picked.end(), gone), picked.end());
    EXPECT_EQ(picked, engine::Physics::OverlapSphere(birds[1], 3.0f, static_cast<int>(kMask)));
}

}  // namespace
