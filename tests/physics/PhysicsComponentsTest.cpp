/*
 * Drives the physics components as game code does: objects get colliders, bodies and wheels,
 * frames are stepped, and the results are read back from transforms, callbacks and Physics
 * queries. Two recording components turn callbacks into string logs, so the order of events can be
 * compared as a list. Changes to a collider or its transform are followed by stepped frames before
 * a query, since that is when the scene takes them up. The geometry is picked so that hit points,
 * rest heights and impulses can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Records every physics callback its object receives.
class Recorder : public Component {
public:
    // Events in order of arrival, each a verb and the name of the other object, so one comparison
    // checks order, partner and count together.
    std::vector<std::string> log;
    std::vector<float> impulses;
    // One entry per contact point, not per collision, so a face-on hit may add the same name
    // several times.
    std::vector<std::string> thisColliderNames;
    void OnTriggerEnter(Collider& other) override { log.push_back("enter " + other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { log.push_back("exit " + other.gameObject().name); }
    void OnCollisionEnter(const Collision& c) override {
        log.push_back("hit " + c.gameObject().name);
        impulses.push_back(c.impulse().magnitude());
        for (const ContactPoint& p : c.contacts())
            thisColliderNames.push_back(p.thisCollider->gameObject().name);
    }
    void OnCollisionExit(const Collision& c) override { log.push_back("leave " + c.gameObject().name); }
};

// Builders shared by the tests below. Objects come from the fixture's NewObject, and the pointers
// handed back are used without being deleted here.
class PhysicsComponents : public testsupport::EngineTest {
protected:
    // The size is the full edge length, unlike the half extents ShapeGeometry::Box takes: a size
    // of 4 at x = 5 spans 3 to 7. No Rigidbody is added, so the box stays put unless its transform
    // is moved.
    GameObject* Box(const std::string& name, Vector3 pos, Vector3 size, bool trigger = false) {
        GameObject* o = NewObject(name);
        o->transform().SetPosition(pos);
        auto* c = o->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return o;
    }
    // An aeroplane-like body: the rigidbody on the root, its solid collider on a child named "Collider".
    GameObject* Plane(Vector3 pos) {
        GameObject* root = NewObject("Plane");
        root->transform().SetPosition(pos);
        GameObject* child = NewObject("Collider", root);
        child->transform().SetLocalPosition({0, 0, 0});
        // With the solid part on the child, a callback names "Collider" as the other object while
        // the Rigidbody and the flight code's components sit on the root. The box spans 0.5 to
        // either side in x, which the crossing times below rely on.
        child->AddComponent<BoxCollider>()->size = {1, 1, 2};
        auto* rb = root->AddComponent<Rigidbody>();
        rb->mass = 2.0f;
        return root;
    }
};

// The sensors span x 3 to 7 and 5 to 9, and the body reaches 0.5 ahead and behind. At 5 m/s it
// enters A at x = 2.5 and B at 4.5, then leaves A at 7.5 and B at 9.5, so the overlap of the two
// sensors fixes the order of the log.
TEST_F(PhysicsComponents, TriggerCallbacksReachBothSidesAndTheBodyObject) {
    GameObject* sensorA = Box("SensorA", {5, 0, 0}, {4, 4, 4}, true);
    GameObject* sensorB = Box("SensorB", {7, 0, 0}, {4, 4, 4}, true);
    auto* recA = sensorA->AddComponent<Recorder>();
    sensorB->AddComponent<Recorder>();
    GameObject* plane = Plane({0, 0, 0});
    auto* rb = plane->GetComponent<Rigidbody>();
    rb->useGravity = false;
    rb->SetVelocity({5, 0, 0});
    auto* onBody = plane->AddComponent<Recorder>();
    // A second recorder on the child shows that the object holding the collider and the one
    // holding the body both hear the same events.
    auto* onCollider = plane->transform().GetChild(0)->gameObject().AddComponent<Recorder>();
    StepSeconds(3.0f);
    std::vector<std::string> expected{"enter SensorA", "enter SensorB", "exit SensorA", "exit SensorB"};
    EXPECT_EQ(onBody->log, expected);
    EXPECT_EQ(onCollider->log, expected);
    EXPECT_EQ(recA->log, (std::vector<std::string>{"enter Collider", "exit Collider"}));
    EXPECT_GT(plane->transform().position().x, 12.0f) << "the pose is written back to the transform";
}

// The delivery zones and the shop act while the aeroplane stays inside (OnTriggerStay) and
// count on its order: one enter on the first step inside, a stay on every later step inside,
// one exit on the first step out, and nothing while outside; a second pass starts again
// with an enter.
class StepRecorder : public Component {
public:
    std::vector<std::string> log;
    void OnTriggerEnter(Collider&) override { log.push_back("enter"); }
    void OnTriggerStay(Collider&) override { log.push_back("stay"); }
    void OnTriggerExit(Collider&) override { log.push_back("exit"); }
    // The log with each run of stays as one "stay xN".
    std::vector<std::string> Runs(std::vector<int>& stays) const {
        // Folds consecutive stays into one entry and counts them in stays: enter, stay, stay, exit
        // returns enter, stay, exit and appends 2. The counts are appended without clearing, so
        // pass an empty vector. A run's first stay pushes the 1 that later stays increment, which
        // keeps stays.back() valid.
        std::vector<std::string> runs;
        for (const std::string& event : log) {
            if (event == "stay" && !runs.empty() && runs.back() == "stay") {
                ++stays.back();
                continue;
            }
            runs.push_back(event);
            if (event == "stay") stays.push_back(1);
        }
        return runs;
    }
};

// Three seconds at 5 m/s carry the body to about x = 15, well past the zone's far side at 7, and
// the reversed velocity brings it back through, so both passes are complete.
TEST_F(PhysicsComponents, TriggerEventsComeAsEnterThenAStayEachStepThenExit) {
    GameObject* sensor = Box("Zone", {5, 0, 0}, {4, 4, 4}, true);
    auto* zone = sensor->AddComponent<StepRecorder>();
    GameObject* plane = Plane({0, 0, 0});
    auto* rb = plane->GetComponent<Rigidbody>();
    rb->useGravity = false;
    rb->SetVelocity({5, 0, 0});
    auto* aeroplane = plane->AddComponent<StepRecorder>();
    StepSeconds(3.0f);
    rb->SetVelocity({-5, 0, 0});  // and back through it
    StepSeconds(3.0f);

    const std::vector<std::string> expected{"enter", "stay", "exit", "enter", "stay", "exit"};
    for (StepRecorder* side : {zone, aeroplane}) {
        std::vector<int> stays;
        EXPECT_EQ(side->Runs(stays), expected);
        // 5 m of overlap (the zone's 4 m and the body's 1 m) at 5 m/s, in steps of 0.02 s.
        const int steps = static_cast<int>(std::lround(1.0f / engine::Time::fixedDeltaTime()));
        // One second inside at 0.02 s per step is 50 steps. The first reports enter, leaving 49
        // stays, and the margin of 2 covers where the step boundaries fall against the zone's
        // faces.
        for (int n : stays) EXPECT_NEAR(n, steps - 1, 2) << "a stay on every step inside but the first";
    }
}

// The wall's near face is at 5.9 and the body's front at 0.5, so contact comes after 5.4 m, about
// 0.7 s into the 1.5 s run. Gravity is off to keep the hit head-on.
TEST_F(PhysicsComponents, CollisionReportsImpulseAndTheCollidersOfThisSide) {
    Physics::SetGravity(Vector3::zero());
    Box("Wall", {6, 0, 0}, {0.2f, 10, 10});
    GameObject* plane = Plane({0, 0, 0});
    auto* rec = plane->AddComponent<Recorder>();
    plane->GetComponent<Rigidbody>()->SetVelocity({8, 0, 0});
    StepSeconds(1.5f);
    // ASSERT rather than EXPECT: front() on an empty vector is undefined, so the test has to stop
    // here if nothing was recorded.
    ASSERT_FALSE(rec->log.empty());
    EXPECT_EQ(rec->log.front(), "hit Wall");
    ASSERT_FALSE(rec->impulses.empty());
    // Stopping 2 kg from 8 m/s takes an impulse of 16. The tolerance of 0.8 is 5 per cent, which a
    // noticeable bounce would exceed.
    EXPECT_NEAR(rec->impulses.front(), 2.0f * 8.0f, 0.8f);
    ASSERT_FALSE(rec->thisColliderNames.empty());
    EXPECT_EQ(rec->thisColliderNames.front(), "Collider");
    EXPECT_LT(plane->transform().position().x, 6.0f);
}

TEST_F(PhysicsComponents, KinematicBodyHoldsStillWhateverItsVelocitySays) {
    GameObject* plane = Plane({0, 10, 0});
    auto* rb = plane->GetComponent<Rigidbody>();
    rb->SetKinematic(true);
    rb->SetVelocity({3, 0, 0});
    rb->AddForce({0, 100, 0});
    StepSeconds(1.0f);
    // Compared exactly, since a kinematic body must not drift at all under gravity, velocity or
    // force. Once released it has to fall, which shows the state can be undone.
    EXPECT_EQ(plane->transform().position(), (Vector3{0, 10, 0}));
    rb->SetKinematic(false);
    StepSeconds(0.5f);
    EXPECT_LT(plane->transform().position().y, 10.0f);
}

TEST_F(PhysicsComponents, RotationWriteTakesEffectAtOnceAndDragIsReadEachStep) {
    GameObject* plane = Plane({0, 0, 0});
    auto* rb = plane->GetComponent<Rigidbody>();
    rb->useGravity = false;
    Quaternion q = Quaternion::AngleAxis(30, Vector3::up());
    rb->SetRotation(q);
    // Read back before any step has run, from both the transform and the body, so neither may lag
    // behind the write.
    EXPECT_TRUE(plane->transform().rotation() == q);
    EXPECT_TRUE(rb->rotation() == q);
    rb->SetVelocity({10, 0, 0});
    rb->drag = 1.0f;
    StepFrames(1, Time::fixedDeltaTime());
    // One step of drag 1 at 0.02 s scales the speed by 1 - 0.02, taking 10 to 9.8. The drag field
    // was set after the body existed, so the step has to read its current value.
    EXPECT_NEAR(rb->velocity().x, 10.0f * (1.0f - Time::fixedDeltaTime()), 1e-4f);
}

TEST_F(PhysicsComponents, QueriesReturnCollidersWithMasks) {
    Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
    GameObject* ignored = Box("Ignored", {0, 5, 0}, {2, 1, 2});
    // This box's top is at 5.5, between the ray's start and the ground. The default mask must see
    // through it to the ground's top at y = 0, hence the distance of 25, while AllLayers must stop
    // at it.
    ignored->layer = LayerMask::NameToLayer("Ignore Raycast");
    GameObject* bird = NewObject("Bird");
    bird->layer = 9;
    bird->transform().SetPosition({20, 10, 0});
    bird->AddComponent<SphereCollider>()->isTrigger = true;
    StepFrames(2, Time::fixedDeltaTime());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 25, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Ground");
    EXPECT_NEAR(hit.distance, 25.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({0, 25, 0}, Vector3::up()));
    EXPECT_TRUE(Physics::Raycast({0, 25, 0}, Vector3::down(), hit, Mathf::Infinity, Physics::AllLayers));
    EXPECT_EQ(hit.collider->gameObject().name, "Ignored");
    // The mask is a bit set, so layer 9 is 1 << 9. The bird is found though its collider is a
    // trigger, and the Default mask leaves it out.
    std::vector<Collider*> found = Physics::OverlapSphere({20, 10, 0.5f}, 1.0f, LayerMask(1 << 9));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject().name, "Bird");
    EXPECT_TRUE(Physics::OverlapSphere({20, 10, 0.5f}, 1.0f, LayerMask::GetMask({"Default"})).empty());
    // A static collider follows its transform.
    bird->transform().SetPosition({40, 10, 0});
    StepFrames(2, Time::fixedDeltaTime());
    EXPECT_TRUE(Physics::OverlapSphere({20, 10, 0.5f}, 1.0f, LayerMask(1 << 9)).empty());
    EXPECT_EQ(Physics::OverlapSphere({40, 10, 0}, 1.0f, LayerMask(1 << 9)).size(), 1u);
}

TEST_F(PhysicsComponents, LayerNames) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("TransparentFX"), 1);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    // Layers 0 and 4 give bits 1 and 16. The unknown name adds no bit, rather than shifting by the
    // -1 that NameToLayer returns for it.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Water", "Nope"}), 1 | 16);
    // The 4 here is the bit for layer 2, Ignore Raycast, not layer 4.
    EXPECT_EQ(Physics::DefaultRaycastLayers & 4, 0);
}

TEST_F(PhysicsComponents, WheelCollidersCarryTheBodyAtTheirTarget) {
    GameObject* terrain = NewObject("Terrain");
    terrain->transform().SetPosition({-50, 0, -50});
    auto* hf = terrain->AddComponent<HeightFieldCollider>();
    hf->resolution = 11;
    hf->size = {100, 10, 100};
    // Resolution 11 needs 11 * 11 = 121 samples. They are fractions of the size's height: 0.1 * 10
    // = 1.
    hf->SetHeights(std::vector<float>(121, 0.1f));  // flat at y = 1
    GameObject* cart = NewObject("Cart");
    cart->transform().SetPosition({0, 2, 0});
    cart->AddComponent<BoxCollider>()->size = {1, 0.2f, 2};
    std::vector<WheelCollider*> wheels;
    for (int i = 0; i < 4; ++i) {
        GameObject* w = NewObject("Wheel", cart);
        // The low bit of i picks left or right and the high bit back or front, so 0 to 3 visit the
        // four corners.
        w->transform().SetLocalPosition({i % 2 ? 0.5f : -0.5f, -0.2f, i / 2 ? 0.8f : -0.8f});
        auto* wc = w->AddComponent<WheelCollider>();
        wc->radius = 0.3f;
        wc->suspensionDistance = 0.2f;
        wc->spring = 20000;
        wc->damper = 2000;
        wheels.push_back(wc);
    }
    auto* rb = cart->AddComponent<Rigidbody>();
    rb->mass = 200;
    StepSeconds(4.0f);
    for (WheelCollider* w : wheels) EXPECT_TRUE(w->isGrounded());
    // Ground at 1, wheel radius 0.3, half of the 0.2 travel used, wheel mount 0.2 below the body.
    EXPECT_NEAR(cart->transform().position().y, 1.0f + 0.3f + 0.1f + 0.2f, 0.01f);
    for (WheelCollider* w : wheels) w->motorTorque = 50;
    StepSeconds(1.0f);
    // Torque on the wheels must push the body along +z, and the wheel must report a positive
    // turning speed for that direction.
    EXPECT_GT(rb->velocity().z, 0.2f);
    EXPECT_GT(wheels[0]->rpm(), 0.0f);
}

}  // namespace

namespace {

// A collider at rest is not looked at again, but every way of moving one still reaches the
// physics scene at the next step: its transform, its parent's, its centre, and a body it
// hangs under.
TEST_F(PhysicsComponents, RestingCollidersFollowEveryChangeAtTheNextStep) {
    GameObject* holder = NewObject("Holder");
    GameObject* ball = NewObject("Ball", holder);
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->radius = 1.0f;
    // Gives the x where a ray along the x axis meets the ball. It covers -50 to 50, so -99 can
    // stand for a miss without being mistaken for a hit. The ball's radius of 1 puts the hit at
    // its centre's x less 1.
    auto hitX = [] {
        RaycastHit hit;
        if (!Physics::Raycast({-50.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit, 100.0f)) return -99.0f;
        return hit.point.x;
    };
    StepFrames(3);
    EXPECT_NEAR(hitX(), -1.0f, 1e-4f);

    ball->transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    StepFrames(2);
    EXPECT_NEAR(hitX(), 9.0f, 1e-4f);

    // The parent moves, not the ball: -20 + 10 puts the centre at -10 and the hit at -11.
    holder->transform().SetPosition({-20.0f, 0.0f, 0.0f});
    StepFrames(2);
    EXPECT_NEAR(hitX(), -11.0f, 1e-4f);

    sphere->center = {0.0f, 0.0f, 5.0f};  // off the ray
    StepFrames(2);
    EXPECT_EQ(hitX(), -99.0f);
    sphere->center = Vector3::zero();

    // Under a body the shape moves with it, and keeps its place on it when the body moves.
    auto* body = holder->AddComponent<Rigidbody>();
    // Kinematic, so gravity does not drop the ball off the ray while its place is checked.
    body->SetKinematic(true);
    StepFrames(2);
    EXPECT_NEAR(hitX(), -11.0f, 1e-4f);
    // The local offset of 10 has to survive the move: 30 + 10 - 1 = 39.
    holder->transform().SetPosition({30.0f, 0.0f, 0.0f});
    StepFrames(3);
    EXPECT_NEAR(hitX(), 39.0f, 1e-4f);
}

TEST_F(PhysicsComponents, AMeshColliderTakesASharedTreeOnlyAtTheScaleItWasBuiltFor) {
    // Two walls, across x = -0.5 and x = 0.5 in local units, wound both ways so a ray from
    // either side meets them.
    std::vector<Vector3> walls;
    std::vector<uint32_t> faces;
    for (float x : {-0.5f, 0.5f}) {
        const auto first = static_cast<uint32_t>(walls.size());
        walls.insert(walls.end(), {{x, -0.5f, -0.5f}, {x, 0.5f, -0.5f}, {x, 0.5f, 0.5f}, {x, -0.5f, 0.5f}});
        // The first six indices are the quad's two triangles and the last six the same two
        // reversed. Adding first moves them onto the current wall's vertices, 0 to 3 and then 4 to
        // 7.
        for (uint32_t i : {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2}) faces.push_back(first + i);
    }
    const auto shared = MeshCollider::Scaled(walls, faces, {2, 2, 2});
    struct Case {
        float scale;
        float z;
        bool takesShared;
    };
    // Both objects are offered the tree built for scale 2. The one at scale 3 must refuse it, and
    // it stands 20 away in z so that neither ray meets the other's walls.
    const Case cases[] = {{2.0f, 0.0f, true}, {3.0f, 20.0f, false}};
    std::vector<MeshCollider*> colliders;
    {
        ActivationBatch batch;  // the colliders join the world with their triangles set, as a level's do
        for (const Case& c : cases) {
            GameObject* o = NewObject("Wall");
            o->transform().SetPosition({0, 0, c.z});
            o->transform().SetLocalScale(Vector3::one() * c.scale);
            auto* collider = o->AddComponent<MeshCollider>();
            collider->SetMesh(walls, faces);
            collider->ShareBuilt(shared, {2, 2, 2});
            colliders.push_back(collider);
        }
    }
    StepFrames(2);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({-50.0f, 0.3f, c.z + 0.1f}, {1.0f, 0.0f, 0.0f}, hit, 100.0f)) << c.scale;
        // The near wall is hit at -1 for scale 2 and -1.5 for scale 3. Using the shared tree at
        // scale 3 would put the hit at -1, so this catches wrong sharing by position, and the
        // check on g.mesh below catches it by identity.
        EXPECT_NEAR(hit.point.x, -0.5f * c.scale, 1e-4f) << "scale " << c.scale;
        ShapeGeometry g;
        ASSERT_TRUE(colliders[i]->BuildGeometry(Vector3::one() * c.scale, g));
        EXPECT_EQ(g.mesh == shared, c.takesShared) << "scale " << c.scale;
    }
}

}  // namespace
