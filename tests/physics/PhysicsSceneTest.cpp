/*
 * Exercises PhysicsScene directly through body, shape and wheel handles, with no game objects in
 * between. A test places bodies, advances the scene in fixed steps and compares poses, velocities,
 * events or query results with values worked out from the set-up. SceneTest owns a fresh scene for
 * each test, and its helpers build a body with one shape; the parameterised suites reuse them for
 * resting contact, fast bodies and raycasts. Events are read after every step, since a step's list
 * covers that step. Later tests turn to sleeping and waking, where checks made before the next
 * step matter as much as those after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/physics/PhysicsScene.h"

using namespace engine;

namespace {

// Fifty steps to the second. The distance a body covers in one step, speed * 0.02, is what the
// tunnelling tests are built on.
constexpr float kDt = 0.02f;

struct SceneTest : ::testing::Test {
    PhysicsScene scene;

    // Takes half extents, so a half height of 0.5 centred at y = -0.5 makes a floor with its top
    // at exactly 0. Most resting heights below start from that.
    BodyId StaticBox(Vector3 center, Vector3 half, int layer = 0, bool trigger = false) {
        BodyId b = scene.CreateBody(BodyType::Static, {center, Quaternion::identity()});
        ShapeDesc d;
        d.geometry = ShapeGeometry::Box(half);
        d.layer = layer;
        d.isTrigger = trigger;
        scene.AddShape(b, d);
        return b;
    }
    // Despite the name, the type is the caller's choice, and kinematic and static bodies are made
    // here too. The mass is set once the shape is attached, so the body already has a volume to
    // spread it over.
    BodyId DynamicShape(BodyType type, Vector3 center, const ShapeGeometry& g, float mass = 1.0f) {
        BodyId b = scene.CreateBody(type, {center, Quaternion::identity()});
        ShapeDesc d;
        d.geometry = g;
        scene.AddShape(b, d);
        scene.SetMass(b, mass);
        return b;
    }
    void Run(float seconds) {
        // Rounded, not truncated: 0.5 / 0.02 in floats can fall just under 25, and a cast alone
        // would then lose a step.
        int steps = static_cast<int>(std::lround(seconds / kDt));
        for (int i = 0; i < steps; ++i) scene.Step(kDt);
    }
};

// Resting contact must hold without sleeping helping it: same test with and without.
class RestingContact : public SceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RestingContact, BoxOnGroundNeitherSinksNorJitters) {
    scene.settings().allowSleep = GetParam();
    StaticBox({0, -0.5f, 0}, {20, 0.5f, 20});
    BodyId box = DynamicShape(BodyType::Dynamic, {0, 0.5f, 0}, ShapeGeometry::Box({0.5f, 0.5f, 0.5f}), 5.0f);
    // One second to settle before measuring, so the first contact corrections do not count as
    // jitter. The 450 steps after it watch for a further nine seconds.
    Run(1.0f);
    float maxSpeed = 0.0f, minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < 450; ++i) {
        scene.Step(kDt);
        Vector3 p = scene.GetPose(box).position;
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        maxSpeed = std::max(maxSpeed, scene.GetVelocity(box).magnitude());
    }
    Pose pose = scene.GetPose(box);
    EXPECT_NEAR(pose.position.y, 0.5f, 0.01f);
    // The end position alone could hide a box that bobs and happens to stop in the right place, so
    // the whole range of y is held under a millimetre.
    EXPECT_LT(maxY - minY, 1e-3f) << "jitter";
    EXPECT_LT(maxSpeed, 0.05f);
    EXPECT_NEAR(pose.position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(pose.position.z, 0.0f, 1e-3f);
    EXPECT_LT(Quaternion::Angle(pose.rotation, Quaternion::identity()), 0.5f);
}

TEST_P(RestingContact, BoxAndSphereOnHeightFieldStay) {
    scene.settings().allowSleep = GetParam();
    // Gently rolling terrain, 2 m cells; the bodies sit on a flat plateau in the middle.
    std::vector<float> heights(33 * 33);
    for (int z = 0; z < 33; ++z)
        for (int x = 0; x < 33; ++x) {
            bool plateau = std::abs(x - 16) <= 3 && std::abs(z - 16) <= 3;
            // Samples are stored row by row in z. The plateau is flat at 1 for three samples
            // around index 16, which is 6 m each way, so neither body starts near a slope.
            heights[z * 33 + x] = plateau ? 1.0f : 1.0f + 0.5f * std::sin(x * 0.7f) * std::cos(z * 0.5f);
        }
    auto field = std::make_shared<HeightField>(33, 33, 2.0f, 2.0f, heights);
    // The field's origin is its corner. 32 cells of 2 m are 64 m across, so shifting by -32 puts
    // sample 16 at world zero.
    BodyId ground = scene.CreateBody(BodyType::Static, {{-32, 0, -32}, Quaternion::identity()});
    ShapeDesc d;
    d.geometry = ShapeGeometry::HeightFieldShape(field);
    scene.AddShape(ground, d);
    // Dropped from 0.1 above rest: plateau at 1 plus a half height of 0.5 is 1.5. The small x and
    // z offsets keep the box from being centred on a grid sample.
    BodyId box =
        DynamicShape(BodyType::Dynamic, {0.3f, 1.6f, 0.2f}, ShapeGeometry::Box({0.5f, 0.5f, 0.5f}), 2.0f);
    BodyId ball = DynamicShape(BodyType::Dynamic, {3.0f, 1.6f, 0.0f}, ShapeGeometry::Sphere(0.5f), 2.0f);
    Run(10.0f);
    EXPECT_NEAR(scene.GetPose(box).position.y, 1.5f, 0.01f);
    EXPECT_NEAR(scene.GetPose(box).position.x, 0.3f, 0.01f);
    EXPECT_NEAR(scene.GetPose(ball).position.y, 1.5f, 0.01f);
    EXPECT_LT(scene.GetVelocity(box).magnitude(), 0.05f);
}

TEST_P(RestingContact, StackOfThreeBoxesStays) {
    scene.settings().allowSleep = GetParam();
    StaticBox({0, -0.5f, 0}, {20, 0.5f, 20});
    BodyId boxes[3];
    // Each box is set 0.05 further along x than the one below, so the stack is slightly uneven.
    // The third belongs at x = 0.1, y = 2.5 and must still be there after ten seconds.
    for (int i = 0; i < 3; ++i)
        boxes[i] = DynamicShape(BodyType::Dynamic, {0.05f * i, 0.5f + i * 1.0f, 0},
                                ShapeGeometry::Box({0.5f, 0.5f, 0.5f}));
    Run(10.0f);
    for (int i = 0; i < 3; ++i) {
        Vector3 p = scene.GetPose(boxes[i]).position;
        EXPECT_NEAR(p.y, 0.5f + i, 0.02f) << i;
        EXPECT_NEAR(p.x, 0.05f * i, 0.01f) << i;
        EXPECT_LT(Quaternion::Angle(scene.GetPose(boxes[i]).rotation, Quaternion::identity()), 1.0f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(SleepOnOff, RestingContact, ::testing::Bool());

// A shape and a speed at which one step carries it further than the wall is thick.
struct TunnelCase {
    const char* name;
    ShapeGeometry shape;
    float speed;
};

class ThinWall : public SceneTest, public ::testing::WithParamInterface<TunnelCase> {};

// The wall is 0.2 thick with its near face at 9.9. At 150 m/s a step covers 3 m, and at 400 m/s 8
// m, so a test of positions at the end of each step alone could find the body in front of the wall
// and then behind it. The body has to stay in front and also report the contact.
TEST_P(ThinWall, FastBodyDoesNotPassThrough) {
    scene.settings().gravity = Vector3::zero();
    StaticBox({10, 0, 0}, {0.1f, 5, 5});
    BodyId b = DynamicShape(BodyType::Dynamic, {0, 0, 0}, GetParam().shape, 3.0f);
    scene.SetVelocity(b, {GetParam().speed, 0, 0});
    bool hit = false;
    for (int i = 0; i < 50; ++i) {
        scene.Step(kDt);
        for (const ContactEvent& e : scene.contactEvents()) hit |= e.phase == ContactPhase::Enter;
    }
    EXPECT_LT(scene.GetPose(b).position.x, 9.9f);
    EXPECT_TRUE(hit);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ThinWall,
    ::testing::Values(TunnelCase{"box150", ShapeGeometry::Box({0.3f, 0.3f, 0.6f}), 150.0f},
                      TunnelCase{"box400", ShapeGeometry::Box({0.05f, 0.05f, 0.05f}), 400.0f},
                      TunnelCase{"sphere150", ShapeGeometry::Sphere(0.2f), 150.0f},
                      TunnelCase{"capsule300", ShapeGeometry::Capsule(0.1f, 0.4f, 2), 300.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// At 200 m/s a step covers 4 m, from y = 5 to about 1 and then past the surface at 0. Landing on
// it leaves the centre near 0.2, so anything above 0.1 means the box was caught.
TEST_F(SceneTest, FastBodyDoesNotTunnelThroughHeightField) {
    auto field = std::make_shared<HeightField>(9, 9, 1.0f, 1.0f, std::vector<float>(81, 0.0f));
    BodyId ground = scene.CreateBody(BodyType::Static, {{-4, 0, -4}, Quaternion::identity()});
    ShapeDesc d;
    d.geometry = ShapeGeometry::HeightFieldShape(field);
    scene.AddShape(ground, d);
    BodyId b = DynamicShape(BodyType::Dynamic, {0, 5, 0}, ShapeGeometry::Box({0.2f, 0.2f, 0.2f}));
    scene.SetVelocity(b, {0, -200, 0});
    Run(0.5f);
    EXPECT_GT(scene.GetPose(b).position.y, 0.1f);
}

TEST_F(SceneTest, HeadOnHitReportsMassTimesVelocityChange) {
    scene.settings().gravity = Vector3::zero();
    StaticBox({5, 0, 0}, {0.1f, 2, 2});
    const float mass = 2.0f, speed = 10.0f;
    BodyId b = DynamicShape(BodyType::Dynamic, {0, 0, 0}, ShapeGeometry::Box({0.5f, 0.5f, 0.5f}), mass);
    scene.SetVelocity(b, {speed, 0, 0});
    // Points at copy, not into the scene's list, because the next step is free to change that
    // list. It doubles as the flag that ends the loop.
    const ContactEvent* enter = nullptr;
    ContactEvent copy;
    for (int i = 0; i < 100 && !enter; ++i) {
        scene.Step(kDt);
        for (const ContactEvent& e : scene.contactEvents())
            if (e.phase == ContactPhase::Enter) {
                copy = e;
                enter = &copy;
            }
    }
    ASSERT_NE(enter, nullptr);
    // Stopping 2 kg from 10 m/s takes an impulse of 20, allowed to be off by 1. The relative
    // velocity must be the one from before the hit, still close to 10, not the stopped one.
    EXPECT_NEAR(enter->impulse.magnitude(), mass * speed, 0.05f * mass * speed);
    EXPECT_NEAR(std::fabs(enter->relativeVelocity.x), speed, 1e-3f);
    ASSERT_GT(enter->pointCount, 0);
    // The dynamic box is shape A or B; either way the wall pushed it back along -x.
    Vector3 onBox = enter->bodyB == b ? enter->impulse : -enter->impulse;
    EXPECT_LT(onBox.x, 0.0f);
    EXPECT_NEAR(scene.GetVelocity(b).x, 0.0f, 0.05f);
}

TEST_F(SceneTest, DragScalesVelocityEachStep) {
    scene.settings().gravity = Vector3::zero();
    BodyId b = DynamicShape(BodyType::Dynamic, {0, 0, 0}, ShapeGeometry::Sphere(0.5f));
    scene.SetLinearDrag(b, 1.0f);
    scene.SetAngularDrag(b, 2.0f);
    scene.SetVelocity(b, {10, 0, 0});
    scene.SetAngularVelocity(b, {0, 5, 0});
    for (int i = 0; i < 10; ++i) scene.Step(kDt);
    // A step multiplies the velocity by 1 - drag * dt. Ten steps at 0.98 take 10 to about 8.17,
    // and ten at 0.96 take the spin from 5 to about 3.32.
    EXPECT_NEAR(scene.GetVelocity(b).x, 10.0f * std::pow(1.0f - 1.0f * kDt, 10.0f), 1e-4f);
    EXPECT_NEAR(scene.GetAngularVelocity(b).y, 5.0f * std::pow(1.0f - 2.0f * kDt, 10.0f), 1e-4f);
    // drag * dt beyond 1 stops the body instead of reversing it.
    scene.SetLinearDrag(b, 100.0f);
    // Here drag * dt is 100 * 0.02 = 2, and the plain factor would be -1. It has to be held at
    // zero, so the check is for exactly 0.
    scene.Step(kDt);
    EXPECT_EQ(scene.GetVelocity(b).x, 0.0f);
}

TEST_F(SceneTest, ContinuousForceAndTorqueScaleWithStepMassAndInertia) {
    scene.settings().gravity = Vector3::zero();
    BodyId b = DynamicShape(BodyType::Dynamic, {0, 0, 0}, ShapeGeometry::Box({0.5f, 0.5f, 0.5f}), 4.0f);
    // Cleared so that no default drag takes a share of the small spin measured below.
    scene.SetAngularDrag(b, 0.0f);
    scene.AddForce(b, {8, 0, 0});
    scene.AddTorque(b, {0, 1, 0});
    scene.Step(kDt);
    // 8 N on 4 kg for 0.02 s gives 0.04 m/s. The inertia is 0.667, so a torque of 1 gives a spin
    // of 0.03.
    EXPECT_NEAR(scene.GetVelocity(b).x, 8.0f / 4.0f * kDt, 1e-6f);
    float inertia = 4.0f / 12.0f * 2.0f;  // m (a^2 + b^2) / 12 with unit edges
    EXPECT_NEAR(scene.GetAngularVelocity(b).y, 1.0f / inertia * kDt, 1e-5f);
    // Accumulated forces last one step only.
    scene.Step(kDt);
    EXPECT_NEAR(scene.GetVelocity(b).x, 8.0f / 4.0f * kDt, 1e-6f);
}

TEST_F(SceneTest, CompoundMassPropertiesFollowShapeVolumes) {
    BodyId b = scene.CreateBody(BodyType::Dynamic, {{0, 0, 0}, Quaternion::identity()});
    ShapeDesc big, small;
    big.geometry = ShapeGeometry::Box({1, 0.5f, 0.5f});  // volume 2
    big.localPose.position = {0, 0, 0};
    small.geometry = ShapeGeometry::Box({0.5f, 0.5f, 0.5f});  // volume 1
    small.localPose.position = {3, 0, 0};
    scene.AddShape(b, big);
    scene.AddShape(b, small);
    scene.SetMass(b, 3.0f);
    // Mass is shared by volume, 2 kg to the long box and 1 kg to the cube, so the centre is (2 * 0
    // + 1 * 3) / 3 = 1. The distances 1 and 2 from it to the two boxes feed the inertia below.
    EXPECT_NEAR(scene.GetCenterOfMass(b).x, 1.0f, 1e-5f);
    // About y: 2 kg box 2x1x1 -> 2*(4+1)/12 + 2*1^2; 1 kg unit cube -> 2/12 + 1*2^2.
    Vector3 moments = scene.GetInertiaTensor(b);
    float iy = 2.0f * 5.0f / 12.0f + 2.0f + 1.0f * 2.0f / 12.0f + 4.0f;
    float ix = 2.0f * 2.0f / 12.0f + 2.0f / 12.0f;
    // Sorted because the order of the principal axes is not part of the check. The smallest moment
    // is the one along x, 0.5, and the largest is 7, shared by y and z.
    std::vector<float> m{moments.x, moments.y, moments.z};
    std::sort(m.begin(), m.end());
    EXPECT_NEAR(m[0], ix, 1e-3f);
    EXPECT_NEAR(m[2], iy, 1e-3f);
    // A centre set by hand replaces the computed one, even with the shapes still attached.
    scene.SetCenterOfMass(b, {0, 0, 0});
    EXPECT_EQ(scene.GetCenterOfMass(b).x, 0.0f);
}

TEST_F(SceneTest, KinematicBodyIgnoresGravityAndContactsButPushes) {
    StaticBox({0, -0.5f, 0}, {20, 0.5f, 20});
    BodyId kin = DynamicShape(BodyType::Kinematic, {0, 3, 0}, ShapeGeometry::Box({1, 0.25f, 1}));
    scene.SetVelocity(kin, {5, 0, 0});  // kinematic bodies move only where they are placed
    BodyId falling =
        DynamicShape(BodyType::Dynamic, {0, 5, 0}, ShapeGeometry::Box({0.3f, 0.3f, 0.3f}), 50.0f);
    Run(2.0f);
    EXPECT_NEAR(scene.GetPose(kin).position.y, 3.0f, 1e-6f);
    EXPECT_NEAR(scene.GetPose(kin).position.x, 0.0f, 1e-6f);
    // The platform's top is at 3 + 0.25, and the falling box rests its half height of 0.3 on it,
    // at 3.55. A 50 kg box on a body given 1 kg shows that weight does not move a kinematic body.
    EXPECT_NEAR(scene.GetPose(falling).position.y, 3.25f + 0.3f, 0.02f);
    // Moving it sideways into a resting box shoves the box along.
    BodyId pushed = DynamicShape(BodyType::Dynamic, {3, 0.5f, 0}, ShapeGeometry::Box({0.5f, 0.5f, 0.5f}));
    BodyId pusher = DynamicShape(BodyType::Kinematic, {1, 0.5f, 0}, ShapeGeometry::Box({0.5f, 0.5f, 0.5f}));
    Run(0.5f);
    for (int i = 0; i < 50; ++i) {
        Pose p = scene.GetPose(pusher);
        p.position.x += 2.0f * kDt;
        // The target is set before each step, 0.04 further on, so 50 steps cover 2 m and the
        // pusher ends at x = 3. Its front face is then at 3.5, and the pushed box, 0.5 deep on
        // that side, has to be near 4 or beyond. The bound of 3.9 leaves room for slight overlap.
        scene.MoveKinematic(pusher, p);
        scene.Step(kDt);
    }
    EXPECT_NEAR(scene.GetPose(pusher).position.x, 3.0f, 1e-4f);
    EXPECT_GT(scene.GetPose(pushed).position.x, 3.0f + 0.9f);
}

// The triggers span x 3 to 7 and 5 to 9, so the sphere is inside both for a while. At 4 m/s for
// four seconds it travels 16 m and leaves both well before the end.
TEST_F(SceneTest, BodyThroughOverlappingTriggersEntersAndExitsEachOnce) {
    scene.settings().gravity = Vector3::zero();
    BodyId t1 = StaticBox({5, 0, 0}, {2, 2, 2}, 0, true);
    BodyId t2 = StaticBox({7, 0, 0}, {2, 2, 2}, 0, true);
    StaticBox({6, 10, 0}, {1, 1, 1}, 0, true);  // never reached
    BodyId body = DynamicShape(BodyType::Dynamic, {0, 0, 0}, ShapeGeometry::Sphere(0.5f));
    scene.SetVelocity(body, {4, 0, 0});
    // Counted by the index of the trigger's body, so the unreached third trigger would show up as
    // an extra key and break the size check.
    std::map<uint32_t, int> enters, exits;
    for (int i = 0; i < 200; ++i) {
        scene.Step(kDt);
        for (const TriggerEvent& e : scene.triggerEvents()) {
            uint32_t idx = scene.GetShapeBody(e.trigger).index;
            if (e.phase == ContactPhase::Enter) ++enters[idx];
            if (e.phase == ContactPhase::Exit) ++exits[idx];
        }
    }
    EXPECT_EQ(enters[t1.index], 1);
    EXPECT_EQ(exits[t1.index], 1);
    EXPECT_EQ(enters[t2.index], 1);
    EXPECT_EQ(exits[t2.index], 1);
    EXPECT_EQ(enters.size(), 2u);
    EXPECT_GT(scene.GetPose(body).position.x, 10.0f) << "triggers must not stop anything";
}

// The moved box is static and stays inside the trigger from x = 0 to 0.9. Even a static whose pose
// changes every step must not raise an event against a static trigger.
TEST_F(SceneTest, TriggerOverlappingOnlyStaticsReportsNothing) {
    StaticBox({0, 0, 0}, {2, 2, 2}, 0, true);
    BodyId moving = StaticBox({0, 0, 0}, {0.5f, 0.5f, 0.5f});
    for (int i = 0; i < 10; ++i) {
        scene.SetPose(moving, {{0.1f * i, 0, 0}, Quaternion::identity()});
        scene.Step(kDt);
        EXPECT_TRUE(scene.triggerEvents().empty());
    }
}

TEST_F(SceneTest, KinematicBodyInTriggerReportsEnterAndExit) {
    StaticBox({0, 0, 0}, {1, 1, 1}, 0, true);
    BodyId kin = DynamicShape(BodyType::Kinematic, {-5, 0, 0}, ShapeGeometry::Sphere(0.5f));
    int enters = 0, exits = 0;
    for (int i = 0; i < 100; ++i) {
        // Moves 0.1 a step from -5 to 5. With the sphere's radius of 0.5 and the trigger's half
        // width of 1, it enters near -1.5 and leaves near 1.5.
        scene.MoveKinematic(kin, {{-5.0f + 0.1f * (i + 1), 0, 0}, Quaternion::identity()});
        scene.Step(kDt);
        for (const TriggerEvent& e : scene.triggerEvents()) {
            enters += e.phase == ContactPhase::Enter;
            exits += e.phase == ContactPhase::Exit;
        }
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
}

TEST_F(SceneTest, ContactEventsRunEnterStayExit) {
    StaticBox({0, -0.5f, 0}, {20, 0.5f, 20});
    BodyId b = DynamicShape(BodyType::Dynamic, {0, 2, 0}, ShapeGeometry::Sphere(0.5f));
    std::vector<ContactPhase> phases;
    // Notes a phase when it differs from the last one noted, so a long run of stays becomes one
    // entry. A bounce on landing would add a second enter and fail the comparison.
    auto record = [&] {
        for (const ContactEvent& e : scene.contactEvents()) {
            if (phases.empty() || phases.back() != e.phase) phases.push_back(e.phase);
        }
    };
    for (int i = 0; i < 100; ++i) {
        scene.Step(kDt);
        record();
    }
    // Thrown upwards at 8 m/s, the sphere is clear of the floor within the ten steps that follow,
    // which must bring the exit.
    scene.SetVelocity(b, {0, 8, 0});
    for (int i = 0; i < 10; ++i) {
        scene.Step(kDt);
        record();
    }
    std::vector<ContactPhase> expected{ContactPhase::Enter, ContactPhase::Stay, ContactPhase::Exit};
    EXPECT_EQ(phases, expected);
}

TEST_F(SceneTest, IgnoredLayersPassThrough) {
    // Set as (3, 0) and read back as (0, 3): the order of the two layers must not matter. The
    // sphere starts above the floor and has to fall through it, below -1 within a second.
    scene.IgnoreLayerCollision(3, 0);
    StaticBox({0, -0.5f, 0}, {20, 0.5f, 20});
    BodyId b = scene.CreateBody(BodyType::Dynamic, {{0, 1, 0}, Quaternion::identity()});
    ShapeDesc d;
    d.geometry = ShapeGeometry::Sphere(0.5f);
    d.layer = 3;
    scene.AddShape(b, d);
    Run(1.0f);
    EXPECT_LT(scene.GetPose(b).position.y, -1.0f);
    EXPECT_TRUE(scene.GetIgnoreLayerCollision(0, 3));
}

// A ray, its filters and the answer wanted. Bit n of the mask stands for layer n, and the distance
// is read just for rows that expect a hit.
struct RayCase {
    const char* name;
    Vector3 origin, dir;
    float maxDistance;
    uint32_t mask;
    bool hitTriggers;
    int expectedBody;  // index into the scene's bodies list, -1 for no hit
    float expectedDistance;
};

class Queries : public SceneTest, public ::testing::WithParamInterface<RayCase> {
protected:
    std::vector<BodyId> bodies;
    void SetUp() override {
        // 0: wall on layer 0 at x = 10; 1: wall on layer 4 at x = 5; 2: trigger on layer 0 at x = 3;
        // 3: sphere on layer 0 at z = 20 (radius 1); 4: floor height field on layer 0 at y = -2.
        bodies.push_back(StaticBox({10, 0, 0}, {0.5f, 2, 2}, 0));
        bodies.push_back(StaticBox({5, 0, 0}, {0.5f, 2, 2}, 4));
        bodies.push_back(StaticBox({3, 0, 0}, {0.5f, 2, 2}, 0, true));
        // The sphere is kinematic so that it is held at z = 20, and rays are also tested against a
        // body that is not static.
        bodies.push_back(DynamicShape(BodyType::Kinematic, {0, 0, 20}, ShapeGeometry::Sphere(1.0f)));
        auto field = std::make_shared<HeightField>(5, 5, 10.0f, 10.0f, std::vector<float>(25, 0.0f));
        BodyId ground = scene.CreateBody(BodyType::Static, {{-20, -2, -20}, Quaternion::identity()});
        ShapeDesc d;
        d.geometry = ShapeGeometry::HeightFieldShape(field);
        scene.AddShape(ground, d);
        bodies.push_back(ground);
    }
};

TEST_P(Queries, RaycastHonoursMasksTriggersAndDistance) {
    const RayCase& c = GetParam();
    RayHit hit;
    bool found = scene.Raycast(c.origin, c.dir, c.maxDistance, c.mask, c.hitTriggers, hit);
    // Rows that expect a miss end here, before the hit structure is looked at.
    if (c.expectedBody < 0) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.body, bodies[c.expectedBody]);
    EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-4f);
    // The rays that hit meet their surface squarely, so the normal must point straight back along
    // the ray. The direction is normalised first because one row passes a vector of length 7.
    EXPECT_NEAR(Vector3::Dot(hit.normal, c.dir.normalized()), -1.0f, 1e-4f);
}

// Distances run from the ray's start to the near face: the layer 4 wall gives 5 - 0.5 = 4.5, the
// layer 0 wall behind it 9.5, and the trigger in front 2.5 when triggers are asked for. A limit of
// 4 falls short of 4.5. For the direction of length 7 the answer is still 20 - 1 = 19 in world
// units. A ray starting inside a wall does not report that wall.
INSTANTIATE_TEST_SUITE_P(
    Table, Queries,
    ::testing::Values(
        RayCase{"nearestOnAllLayers", {0, 0, 0}, {1, 0, 0}, Mathf::Infinity, ~0u, false, 1, 4.5f},
        RayCase{"maskSkipsLayer4", {0, 0, 0}, {1, 0, 0}, Mathf::Infinity, 1u, false, 0, 9.5f},
        RayCase{"triggersWhenAsked", {0, 0, 0}, {1, 0, 0}, Mathf::Infinity, ~0u, true, 2, 2.5f},
        RayCase{"tooShort", {0, 0, 0}, {1, 0, 0}, 4.0f, ~0u, false, -1, 0},
        RayCase{"unnormalisedDir", {0, 0, 0}, {0, 0, 7}, 100.0f, ~0u, false, 3, 19.0f},
        RayCase{"downOntoTerrain", {1, 30, 1}, {0, -1, 0}, Mathf::Infinity, ~0u, false, 4, 32.0f},
        RayCase{"upFromBelowTerrainMisses", {1, -30, 1}, {0, 1, 0}, 20.0f, ~0u, false, -1, 0},
        RayCase{"fromInsideMisses", {10, 0, 0}, {0, 1, 0}, 5.0f, ~0u, false, -1, 0},
        RayCase{"emptyMask", {0, 0, 0}, {1, 0, 0}, Mathf::Infinity, 0u, true, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Queries, OverlapSphereFindsVolumesWithMaskAndTriggers) {
    std::vector<ShapeId> out;
    // Reads whatever out holds at the time of the call and turns it into a set, so these checks
    // ignore order. The expected sets shrink from call to call, which means a query has to replace
    // the old contents of out.
    auto bodiesOf = [&] {
        std::set<uint32_t> s;
        for (ShapeId id : out) s.insert(scene.GetShapeBody(id).index);
        return s;
    };
    // The sphere reaches from 2.8 to 5.2, touching the trigger, which ends at 3.5, and the layer 4
    // wall, which starts at 4.5. With radius 0.4 it reaches 3.6 to 4.4 and fits in the gap between
    // them.
    scene.OverlapSphere({4, 0, 0}, 1.2f, ~0u, true, out);
    EXPECT_EQ(bodiesOf(), (std::set<uint32_t>{bodies[1].index, bodies[2].index}));
    scene.OverlapSphere({4, 0, 0}, 1.2f, ~0u, false, out);
    EXPECT_EQ(bodiesOf(), (std::set<uint32_t>{bodies[1].index}));
    scene.OverlapSphere({4, 0, 0}, 1.2f, 1u << 4, true, out);
    EXPECT_EQ(bodiesOf(), (std::set<uint32_t>{bodies[1].index}));
    scene.OverlapSphere({4, 0, 0}, 0.4f, ~0u, true, out);
    EXPECT_TRUE(out.empty());
    // Touching the surface of a rotated box counts; inside a box counts too.
    scene.OverlapSphere({10, 0, 0}, 0.1f, ~0u, true, out);
    EXPECT_EQ(bodiesOf(), (std::set<uint32_t>{bodies[0].index}));
    scene.OverlapSphere({0, -1.5f, 0}, 0.6f, ~0u, true, out);
    EXPECT_EQ(bodiesOf(), (std::set<uint32_t>{bodies[4].index}));
}

// Spheres resting, moved about as birds are, and simulated, spread over the three trees: a query
// reports them by shape index whichever tree holds them and however the trees were built.
TEST_F(SceneTest, OverlapSphereReportsShapesInIndexOrder) {
    scene.settings().gravity = {0, 0, 0};
    std::vector<BodyId> bodies;
    for (int i = 0; i < 30; ++i) {
        const BodyType type = i % 3 == 0 ? BodyType::Dynamic : BodyType::Static;
        // Since 7 and 30 share no factor, (i * 7) % 30 takes every value from 0 to 29 once.
        // Neighbours in space therefore have distant indices, and an answer in spatial order would
        // not pass for one in index order.
        const float x = static_cast<float>((i * 7) % 30) * 0.3f - 4.5f;
        bodies.push_back(
            DynamicShape(type, {x, static_cast<float>(i % 4) * 0.2f, 0}, ShapeGeometry::Sphere(0.4f)));
    }
    for (int step = 0; step < 5; ++step) {
        // Visits 1, 4, 7 and so on, which are static bodies moved back and forth by 0.05. Those at
        // 2, 5, 8 are left alone, and those at 0, 3, 6 are dynamic.
        for (size_t i = 1; i < bodies.size(); i += 3) {
            Pose p = scene.GetPose(bodies[i]);
            p.position.z += 0.05f * static_cast<float>(step % 2 == 0 ? 1 : -1);
            scene.SetPose(bodies[i], p);
        }
        scene.Step(kDt);
    }
    std::vector<ShapeId> out;
    scene.OverlapSphere({0, 0, 0}, 3.0f, ~0u, true, out);
    // Makes sure the loop below has pairs to compare. The strict less-than there also rules out a
    // shape being reported twice.
    ASSERT_GT(out.size(), 5u);
    for (size_t i = 1; i < out.size(); ++i) EXPECT_LT(out[i - 1].index, out[i].index);
}

TEST_F(SceneTest, WheelsSettleAtSuspensionTarget) {
    StaticBox({0, -0.5f, 0}, {50, 0.5f, 50});
    BodyId car = DynamicShape(BodyType::Dynamic, {0, 1.2f, 0}, ShapeGeometry::Box({1, 0.25f, 2}), 800.0f);
    std::vector<WheelId> wheels;
    for (int i = 0; i < 4; ++i) {
        WheelDesc w;
        w.localPosition = {i % 2 ? 0.9f : -0.9f, -0.2f, i / 2 ? 1.5f : -1.5f};
        w.radius = 0.35f;
        w.suspensionDistance = 0.3f;
        w.targetPosition = 0.5f;
        wheels.push_back(scene.CreateWheel(car, w));
    }
    Run(5.0f);
    for (WheelId w : wheels) {
        EXPECT_TRUE(scene.GetWheelState(w).isGrounded);
        // Target position 0.5 of a 0.3 travel is a compression of 0.15, and the wheels must settle
        // there while carrying the 800 kg body.
        EXPECT_NEAR(scene.GetWheelState(w).compression, 0.15f, 0.01f);
    }
    // Wheel centre at -0.2 - (0.3 - 0.15) below the body origin, radius above the ground.
    EXPECT_NEAR(scene.GetPose(car).position.y, 0.35f + 0.2f + 0.15f, 0.01f);
    EXPECT_LT(scene.GetVelocity(car).magnitude(), 0.02f);
    // A motor on every wheel drives the car forward (+z).
    for (WheelId w : wheels) scene.GetWheelState(w).motorTorque = 400.0f;
    Run(2.0f);
    EXPECT_GT(scene.GetVelocity(car).z, 1.0f);
    EXPECT_GT(scene.GetWheelState(wheels[0]).rpm, 0.0f);
    // Equal torque on wheels placed evenly left and right must not pull the car sideways.
    EXPECT_LT(std::fabs(scene.GetVelocity(car).x), 0.05f);
}

TEST_F(SceneTest, StepLengthMayChange) {
    scene.settings().gravity = {0, -10, 0};
    BodyId b = DynamicShape(BodyType::Dynamic, {0, 100, 0}, ShapeGeometry::Sphere(0.5f));
    scene.SetAngularDrag(b, 0);
    scene.Step(0.02f);
    scene.Step(0.05f);
    // 10 * 0.02 + 10 * 0.05 = 0.7, so each step must use the length it was given and not one
    // remembered from the step before.
    EXPECT_NEAR(scene.GetVelocity(b).y, -0.7f, 1e-5f);
}

TEST_F(SceneTest, MovedStaticWakesSleepingBody) {
    StaticBox({0, -0.5f, 0}, {20, 0.5f, 20});
    BodyId b = DynamicShape(BodyType::Dynamic, {0, 0.5f, 0}, ShapeGeometry::Box({0.5f, 0.5f, 0.5f}));
    Run(3.0f);
    // The test means nothing if the body is still awake, so it stops here in that case.
    ASSERT_TRUE(scene.IsSleeping(b));
    BodyId pusher = StaticBox({-3, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
    // The pusher now spans x -0.8 to 0.2 and overlaps the sleeper, which starts at -0.5. The
    // wake-up is checked before any step, so it has to come from SetPose itself. The steps after
    // it must push the body out, towards x = 0.7.
    scene.SetPose(pusher, {{-0.3f, 0.5f, 0}, Quaternion::identity()});
    EXPECT_FALSE(scene.IsSleeping(b));
    Run(0.5f);
    EXPECT_GT(scene.GetPose(b).position.x, 0.5f);
}

// Bodies that change type, go to sleep, are destroyed and have their slots reused: each must still
// move as its type says, and a static placed over a sleeper must still wake it.
TEST_F(SceneTest, TypeChangesAndReusedSlotsKeepBodiesMovingAndWakeable) {
    scene.settings().gravity = {0, -10, 0};
    StaticBox({0, -0.5f, 0}, {20, 0.5f, 20});
    const ShapeGeometry cube = ShapeGeometry::Box({0.5f, 0.5f, 0.5f});
    // Starts static and is made dynamic later, while frozen takes the opposite way first. Both
    // hang at y = 3 with nothing under them, so a body treated as the wrong type shows up by
    // falling or by failing to fall.
    BodyId raised = scene.CreateBody(BodyType::Static, {{5, 3, 0}, Quaternion::identity()});
    ShapeDesc d;
    d.geometry = cube;
    scene.AddShape(raised, d);
    BodyId frozen = DynamicShape(BodyType::Dynamic, {-5, 3, 0}, cube);
    BodyId doomed = DynamicShape(BodyType::Dynamic, {0, 0.5f, 5}, cube);
    BodyId sleeper = DynamicShape(BodyType::Dynamic, {0, 0.5f, 0}, cube);
    scene.SetBodyType(frozen, BodyType::Static);
    Run(3.0f);
    ASSERT_TRUE(scene.IsSleeping(sleeper));
    ASSERT_TRUE(scene.IsSleeping(doomed));
    EXPECT_NEAR(scene.GetPose(raised).position.y, 3.0f, 1e-6f);
    EXPECT_NEAR(scene.GetPose(frozen).position.y, 3.0f, 1e-6f);

    // Destroyed while asleep, with a new body created straight after, so anything kept about the
    // old sleeper would affect the new one if its slot is taken over.
    scene.DestroyBody(doomed);
    BodyId reused = DynamicShape(BodyType::Dynamic, {0, 3, 5}, cube);
    scene.SetBodyType(raised, BodyType::Dynamic);
    scene.SetBodyType(frozen, BodyType::Dynamic);
    Run(0.5f);
    // Half a second of free fall at 10 m/s² is about 1.25 m, from 3 to below 1.8. A body still
    // held as static or asleep would stay at 3.
    for (BodyId b : {raised, frozen, reused}) EXPECT_LT(scene.GetPose(b).position.y, 2.5f);

    BodyId pusher = StaticBox({-3, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
    scene.SetPose(pusher, {{-0.3f, 0.5f, 0}, Quaternion::identity()});
    // The sleeper has been at rest through the type changes and the destruction, and must still be
    // found and woken by the moved static.
    EXPECT_FALSE(scene.IsSleeping(sleeper));
}

// A stack falls asleep as one island and wakes as one: a push on its top box wakes the boxes under
// it, a box resting alone elsewhere sleeps on, and what rested on a destroyed box falls.
TEST_F(SceneTest, AStackSleepsAndWakesAsOne) {
    StaticBox({0, -0.5f, 0}, {20, 0.5f, 20});
    const ShapeGeometry cube = ShapeGeometry::Box({0.5f, 0.5f, 0.5f});
    std::vector<BodyId> stack;
    for (int i = 0; i < 3; ++i)
        stack.push_back(DynamicShape(BodyType::Dynamic, {0, 0.5f + i * 1.0f, 0}, cube));
    BodyId alone = DynamicShape(BodyType::Dynamic, {6, 0.5f, 0}, cube);
    Run(3.0f);
    for (BodyId b : stack) ASSERT_TRUE(scene.IsSleeping(b));
    ASSERT_TRUE(scene.IsSleeping(alone));
    const Pose resting = scene.GetPose(stack[1]);
    Run(1.0f);
    // Exact equality, because a sleeping body is not integrated at all, and even a tiny correction
    // would show.
    EXPECT_EQ(scene.GetPose(stack[1]).position, resting.position) << "asleep, nothing moves";

    // The impulse gives the top box just 0.2 m/s, too gentle to topple the stack. The others must
    // be awake before the next step, so waking has to spread through the contacts at the time of
    // the call.
    scene.ApplyImpulse(stack[2], {0.2f, 0, 0});
    for (BodyId b : stack) EXPECT_FALSE(scene.IsSleeping(b));
    EXPECT_TRUE(scene.IsSleeping(alone));

    Run(3.0f);
    for (BodyId b : stack) ASSERT_TRUE(scene.IsSleeping(b)) << "asleep again";
    // With the bottom box gone, the two above must wake at once, or they would hang in the air.
    // Each then drops by one box height, to 0.5 and 1.5.
    scene.DestroyBody(stack[0]);
    EXPECT_FALSE(scene.IsSleeping(stack[1]));
    EXPECT_FALSE(scene.IsSleeping(stack[2]));
    Run(1.0f);
    EXPECT_NEAR(scene.GetPose(stack[1]).position.y, 0.5f, 0.02f) << "fell onto the floor";
    EXPECT_NEAR(scene.GetPose(stack[2]).position.y, 1.5f, 0.02f);
}

// Settled boxes in columns side by side: every column sleeps though each box alone would be woken
// by the neighbour settling on it, and contacts report nothing while they rest.
TEST_F(SceneTest, AFieldOfColumnsComesToRest) {
    StaticBox({0, -0.5f, 0}, {20, 0.5f, 20});
    const ShapeGeometry cube = ShapeGeometry::Box({0.5f, 0.5f, 0.5f});
    std::vector<BodyId> boxes;
    // Sixty-four unit cubes in sixteen columns. The 1.1 spacing leaves a gap of 0.1 between
    // columns, and the 1.01 spacing a gap of 0.01 between boxes, so each column has to settle
    // before it can sleep.
    for (int x = 0; x < 4; ++x)
        for (int z = 0; z < 4; ++z)
            for (int y = 0; y < 4; ++y)
                boxes.push_back(
                    DynamicShape(BodyType::Dynamic, {x * 1.1f, 0.5f + y * 1.01f, z * 1.1f}, cube));
    Run(4.0f);
    for (BodyId b : boxes) ASSERT_TRUE(scene.IsSleeping(b));
    // One more step with everything asleep, so that the list read next belongs to a step in which
    // nothing moved.
    scene.Step(kDt);
    EXPECT_TRUE(scene.contactEvents().empty());
}

}  // namespace
