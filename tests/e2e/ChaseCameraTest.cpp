// The chase camera a player flies by: behind and above the aeroplane, horizon level whatever
// the aeroplane does (a small lean into a bank), the way ahead above the aeroplane in the
// picture, and the aim running ahead into a turn. It stays out of the ground and the scenery,
// and a goal below the aeroplane shows clear of it in the picture as the aeroplane closes in.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "content/CameraObstacles.h"
#include "content/FollowCamera.h"
#include "content/SceneryKinds.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Matrix4x4.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "play/WaypointArrow.h"
#include "presentation/CameraShake.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PictureGeometry.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

class ChaseCameraTest : public testsupport::EngineTest {
protected:
    ChaseCameraTest() {
        plane = &NewObject("Aeroplane")->transform();
        plane->SetPosition({0.0f, 30.0f, 0.0f});
        follow = NewObject("Main Camera")->AddComponent<content::FollowCamera>();
        view = &follow->transform();
    }
    // A solid block of scenery, its centre and size in metres.
    void Block(const char* name, Vector3 centre, Vector3 size) {
        engine::ActivationBatch batch;
        auto* box = NewObject(name)->AddComponent<engine::BoxCollider>();
        box->transform().SetPosition(centre);
        box->size = size;
    }
    void Hill(Vector3 centre, float radius) {
        engine::ActivationBatch batch;
        auto* ball = NewObject("Hill")->AddComponent<engine::SphereCollider>();
        ball->transform().SetPosition(centre);
        ball->radius = radius;
    }
    // The aeroplane's own hull, which the camera's line of sight starts inside.
    void GiveTheAeroplaneAHull() {
        engine::ActivationBatch batch;
        auto* hull = NewObject("Collider", &plane->gameObject())->AddComponent<engine::BoxCollider>();
        hull->size = {3.2f, 0.6f, 2.4f};
    }
    // What the waypoint arrow points at: a bare point, or a drop zone of the given radius (the
    // sphere that takes the aeroplane in).
    engine::Transform& Goal(Vector3 at, float radius = 0.0f) {
        engine::Transform& goal = NewObject("Target")->transform();
        goal.SetPosition(at);
        if (radius > 0.0f) {
            engine::ActivationBatch batch;
            auto* zone = NewObject("Trigger", &goal.gameObject())->AddComponent<engine::SphereCollider>();
            zone->isTrigger = true;
            zone->radius = radius;
        }
        NewObject("WaypointArrow", &plane->gameObject())->AddComponent<Vantor::WaypointArrow>()->target =
            &goal;
        return goal;
    }
    // Something solid between the aeroplane and the camera, or round the camera within the reach
    // of its near plane's corners; empty when the picture is clean.
    std::string WhatBlocksTheView() const {
        const Vector3 from = plane->position(), to = view->position();
        for (const auto& hit : engine::Physics::RaycastAll(from, to - from, Vector3::Distance(from, to)))
            if (!hit.collider->transform().IsChildOf(*plane))
                return hit.collider->gameObject().name + " in the way";
        for (const auto* collider : engine::Physics::OverlapSphere(view->position(), 0.35f, ~0, false))
            if (!collider->transform().IsChildOf(*plane)) return "inside " + collider->gameObject().name;
        return {};
    }
    testsupport::PictureGeometry Picture() const { return {*view}; }

    // The camera's roll in degrees, positive leaning right.
    float Lean() const { return std::asin(-view->right().y) * engine::Mathf::Rad2Deg; }
    float FlatHeading(Vector3 v) const { return std::atan2(v.x, v.z) * engine::Mathf::Rad2Deg; }

    engine::Transform* plane = nullptr;
    engine::Transform* view = nullptr;
    content::FollowCamera* follow = nullptr;
};

TEST_F(ChaseCameraTest, KeepsTheHorizonLevelAndLeansOnlyALittle) {
    struct Case {
        const char* attitude;
        Vector3 euler;  // pitch, yaw, roll in degrees; a negative roll banks right
        float minLean, maxLean;
    } cases[] = {
        {"level", {0, 0, 0}, -0.5f, 0.5f},
        {"nose up", {-30, 0, 0}, -0.5f, 0.5f},
        {"nose down", {30, 0, 0}, -0.5f, 0.5f},
        {"banked right", {0, 0, -40}, 5.0f, follow->maxLean + 0.1f},
        {"banked hard left", {0, 0, 80}, -follow->maxLean - 0.1f, -5.0f},
        {"upside down", {0, 0, 180}, -0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        plane->SetRotation(Quaternion::Euler(c.euler));
        StepSeconds(2.0f);
        EXPECT_GE(Lean(), c.minLean) << c.attitude;
        EXPECT_LE(Lean(), c.maxLean) << c.attitude;
        EXPECT_GT(view->up().y, 0.95f) << c.attitude;
    }
}

TEST_F(ChaseCameraTest, SitsHighSoTheWayAheadShowsAboveTheAeroplane) {
    StepSeconds(2.0f);
    const Vector3 fromPlane = view->position() - plane->position();
    EXPECT_LT(Vector3::Dot(fromPlane, plane->forward()), -5.0f) << "behind";
    EXPECT_GT(fromPlane.y, 3.0f) << "above";
    // Height in the picture: a target 100 m ahead at the aeroplane's height stands well clear
    // above it, so the aeroplane never hides it.
    const Vector3 aeroplane = view->InverseTransformPoint(plane->position());
    const Vector3 ahead = view->InverseTransformPoint(plane->position() + plane->forward() * 100.0f);
    EXPECT_GT(ahead.y / ahead.z - aeroplane.y / aeroplane.z, 0.3f);
}

TEST_F(ChaseCameraTest, AimsAheadIntoATurn) {
    for (float yaw : {40.0f, -40.0f}) {
        float heading = 0.0f;
        for (float t = 0.0f; t < 3.0f; t += kFrame) {
            heading += yaw * kFrame;
            plane->SetRotation(Quaternion::Euler(0.0f, heading, 0.0f));
            StepFrames(1);
        }
        float lead = FlatHeading(view->forward()) - heading;
        lead = std::remainder(lead, 360.0f);
        EXPECT_GT(lead * (yaw > 0.0f ? 1.0f : -1.0f), 5.0f) << "turning " << yaw;
        plane->SetRotation(Quaternion::identity());
        StepSeconds(3.0f);
    }
}

// A crash's jolt shakes the view about where it would be and dies away there: the shake never
// builds up in the camera's smoothing. A pause holds the picture still.
TEST_F(ChaseCameraTest, AShakeJoltsTheViewAndSettlesWhereItWouldBe) {
    auto* twin = NewObject("Twin Camera")->AddComponent<content::FollowCamera>();
    auto* shake = follow->gameObject().AddComponent<Vantor::CameraShake>();
    plane->SetRotation(Quaternion::identity());
    StepSeconds(2.0f);
    ASSERT_LT(Vector3::Distance(view->position(), twin->transform().position()), 1e-4f);

    shake->Shake(0.45f, 0.6f);
    float widest = 0.0f;
    for (int frame = 0; frame < 12; ++frame) {
        StepFrames(1);
        widest = std::max(widest, Vector3::Distance(view->position(), twin->transform().position()));
    }
    EXPECT_GT(widest, 0.1f);
    EXPECT_LT(widest, 0.5f);

    engine::Time::SetTimeScale(0.0f);
    const Vector3 held = view->position();
    StepFrames(10);
    EXPECT_EQ(view->position(), held) << "paused, the shake holds";
    engine::Time::SetTimeScale(1.0f);

    StepSeconds(0.8f);
    EXPECT_FALSE(shake->shaking());
    EXPECT_LT(Vector3::Distance(view->position(), twin->transform().position()), 1e-3f);
    EXPECT_LT(Quaternion::Angle(view->rotation(), twin->transform().rotation()), 0.01f);
}

// Flown past walls, over a hill and under a roof, the camera never has scenery between itself and
// the aeroplane or cutting into its picture; where the way is clear it is back at its place.
TEST_F(ChaseCameraTest, NeverGoesIntoTheGroundOrTheScenery) {
    struct Case {
        const char* where;
        std::function<void()> build;
        std::function<void(float t, Vector3& at, Quaternion& facing)> fly;  // over 4 s
    };
    const auto straight = [](Vector3 from, Vector3 velocity) {
        return [from, velocity](float t, Vector3& at, Quaternion& facing) {
            at = from + velocity * t;
            facing = Quaternion::LookRotation(velocity);
        };
    };
    Case cases[] = {
        {"flying away from a wall at its back",
         [&] {
             Block("Wall", {0, 20, -4}, {60, 40, 2});
         },
         straight({0, 10, 0}, {0, 0, 3})},
        {"turning round in front of a cliff",
         [&] {
             Block("Cliff", {0, 20, 16}, {80, 40, 2});
         },
         [](float t, Vector3& at, Quaternion& facing) {
             const float yaw = std::min(t, 2.0f) * 90.0f;
             facing = Quaternion::Euler(0, yaw, 0);
             at = {0, 10, 6};
         }},
        {"skimming down the lee of a hill",
         [&] {
             Hill({0, -30, 40}, 45);
         },
         [](float t, Vector3& at, Quaternion& facing) {
             const float z = 20.0f + 10.0f * t;
             const auto surface = [](float z) {
                 return -30.0f + std::sqrt(std::max(0.0f, 45 * 45 - (z - 40) * (z - 40)));
             };
             at = {0, surface(z) + 1.5f, z};
             facing = Quaternion::LookRotation(Vector3{0, surface(z + 1) - surface(z), 1});
         }},
        {"under a roof",
         [&] {
             Block("Roof", {0, 15, 20}, {40, 4, 60});
         },
         straight({0, 10, 0}, {0, 0, 8})},
        {"diving at the ground", [] {},
         [](float t, Vector3& at, Quaternion& facing) {
             at = {0, std::max(1.2f, 14.0f - 5.0f * t), 10.0f * t};
             facing = Quaternion::Euler(25, 0, 0);
         }},
    };
    GiveTheAeroplaneAHull();
    Block("Ground", {0, -1, 0}, {600, 2, 600});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        c.build();
        Vector3 at;
        Quaternion facing;
        c.fly(0.0f, at, facing);
        plane->SetPositionAndRotation(at, facing);
        for (float t = 0.0f; t < 4.0f; t += kFrame) {
            c.fly(t, at, facing);
            plane->SetPositionAndRotation(at, facing);
            StepFrames(1);
            const std::string blocked = WhatBlocksTheView();
            ASSERT_EQ(blocked, "") << "at " << t << " s";
            ASSERT_GT(Vector3::Distance(view->position(), plane->position()), 2.0f)
                << "not inside the aeroplane at " << t << " s";
        }
        for (const char* name : {"Wall", "Cliff", "Hill", "Roof"})
            if (auto* object = engine::GameObject::Find(name)) engine::Destroy(object);
        StepFrames(1);
    }
    // In the open again, the camera is back at its place behind the aeroplane.
    plane->SetPositionAndRotation({0, 30, 0}, Quaternion::identity());
    StepSeconds(3.0f);
    EXPECT_NEAR(Vector3::Distance(view->position(), plane->position()),
                std::sqrt(follow->distance * follow->distance + follow->height * follow->height), 0.05f);
}

// A goal below and ahead of the aeroplane shows in the picture, and not behind the aeroplane:
// from the usual place behind and above, a goal down a slope like the camera's own would sit
// right under the aeroplane's picture.
TEST_F(ChaseCameraTest, ANearGoalBelowShowsClearOfTheAeroplane) {
    struct Case {
        float ahead, below;
    } cases[] = {{60, 22}, {40, 16}, {30, 13}, {25, 12}, {20, 12}, {18, 6}, {30, 30}, {45, 5}};
    plane->SetPositionAndRotation({0, 80, 0}, Quaternion::identity());
    engine::Transform& goal = Goal({0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ahead << " m ahead, " << c.below << " m below");
        goal.SetPosition(plane->position() + Vector3{3, -c.below, c.ahead});
        StepSeconds(4.0f);
        const auto picture = Picture();
        engine::Vector2 seen;
        ASSERT_TRUE(picture.ToScreen(goal.position(), seen));
        EXPECT_TRUE(picture.OnScreen(goal.position(), 20.0f)) << seen.x << ", " << seen.y;
        engine::Rect aeroplane = picture.AeroplaneRect(*plane);
        aeroplane = engine::Rect::MinMaxRect(aeroplane.xMin() - 10, aeroplane.yMin() - 10,
                                             aeroplane.xMax() + 10, aeroplane.yMax() + 10);
        EXPECT_FALSE(aeroplane.Contains(seen)) << "behind the aeroplane at " << seen.x << ", " << seen.y;
        EXPECT_TRUE(picture.OnScreen(plane->position(), 40.0f)) << "the aeroplane is in the picture";
        EXPECT_LT(aeroplane.yMax(), 0.55f * picture.screen.y) << "the aeroplane keeps to the lower part";
    }
    // Out of range again, the camera is back at its usual height.
    goal.SetPosition(plane->position() + Vector3{0, -40, 400});
    StepSeconds(4.0f);
    EXPECT_NEAR(follow->elevation(), std::atan2(follow->height, follow->distance) * engine::Mathf::Rad2Deg,
                0.5f);
}

// Closing in level and then diving on a drop zone, the zone stays in the picture and never
// hides behind the aeroplane all the way in, and the camera glides there: no frame jumps.
TEST_F(ChaseCameraTest, ClosingInOnAGoalBelowTheViewGlides) {
    struct Case {
        float below, speed, diveAt;  // metres, metres per second, degrees down to the goal
    } cases[] = {{15, 10, 35}, {30, 10, 40}, {8, 12, 30}, {20, 8, 50}, {3, 10, 90}};
    constexpr float kZoneRadius = 6.0f;
    engine::Transform& goal = Goal({0, 0, 0}, kZoneRadius);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.below << " m below at " << c.speed << " m/s");
        const Vector3 target{0, 60 - c.below, 0};
        goal.SetPosition(target);
        Vector3 at{0, 60, -100};
        plane->SetPositionAndRotation(at, Quaternion::identity());
        StepSeconds(3.0f);
        Vector3 lastPlace = view->position();
        Quaternion lastView = view->rotation();
        int framesChecked = 0;
        for (float t = 0.0f; t < 20.0f && Vector3::Distance(at, target) > 12.0f; t += kFrame) {
            // Level until the goal lies steeply enough down, then straight at it.
            const Vector3 toGoal = target - at;
            const float down = std::atan2(-toGoal.y, std::hypot(toGoal.x, toGoal.z)) * engine::Mathf::Rad2Deg;
            const Vector3 velocity = down > c.diveAt ? toGoal.normalized() * c.speed : Vector3{0, 0, c.speed};
            at += velocity * kFrame;
            plane->SetPositionAndRotation(at, Quaternion::LookRotation(velocity));
            StepFrames(1);
            ASSERT_LT(Vector3::Distance(view->position(), lastPlace), 0.6f) << "at " << t << " s";
            ASSERT_LT(Quaternion::Angle(view->rotation(), lastView), 2.0f) << "at " << t << " s";
            lastPlace = view->position();
            lastView = view->rotation();
            if (Vector3::Distance(at, target) > 70.0f) continue;
            const auto picture = Picture();
            engine::Vector2 seen;
            ASSERT_TRUE(picture.ToScreen(target, seen)) << "at " << t << " s";
            ASSERT_TRUE(picture.OnScreen(target)) << "at " << t << " s: " << seen.x << ", " << seen.y;
            // Hidden: the zone's disc lies wholly within the aeroplane's rectangle.
            const float tanHalf = std::tan(30.0f * engine::Mathf::Deg2Rad);
            const float disc =
                std::tan(std::asin(kZoneRadius / Vector3::Distance(view->position(), target))) / tanHalf *
                picture.screen.y * 0.5f;
            const engine::Rect covered = picture.AeroplaneRect(*plane);
            ASSERT_FALSE(seen.x - disc >= covered.xMin() && seen.x + disc <= covered.xMax() &&
                         seen.y - disc >= covered.yMin() && seen.y + disc <= covered.yMax())
                << "at " << t << " s: " << seen.x << ", " << seen.y << " radius " << disc;
            ASSERT_FALSE(covered.Contains(seen) && Vector3::Distance(at, target) > 20.0f)
                << "at " << t << " s: " << seen.x << ", " << seen.y;
            ++framesChecked;
        }
        EXPECT_GT(framesChecked, 150);
    }
}

}  // namespace

namespace {

// A tree's crown, which an aeroplane flies through, is still no place for the camera: flown
// low past a broadleaf, the camera stays out of its leaves and keeps them off its line of sight.
TEST_F(ChaseCameraTest, StaysOutOfATreeCrown) {
    std::vector<content::CameraObstacles::Ball> crowns;
    // A big broadleaf right behind the aeroplane's path, where the camera would sit.
    content::CameraObstacles::AddCrownsOf(
        content::SceneryKind::Broadleaf,
        engine::Matrix4x4::TRS({0, 0, -6}, Quaternion::identity(), Vector3::one() * 1.5f), crowns);
    ASSERT_FALSE(crowns.empty());
    NewObject("Scenery")->AddComponent<content::CameraObstacles>()->SetBalls(crowns);
    const auto* tree = engine::FindObjectOfType<content::CameraObstacles>();
    for (float t = 0.0f; t < 3.0f; t += kFrame) {
        plane->SetPositionAndRotation({0, 7, 2.0f * t}, Quaternion::identity());
        StepFrames(1);
        const Vector3 camera = view->position(), from = plane->position();
        const Vector3 line = camera - from;
        EXPECT_FALSE(tree->Touches(camera, 0.3f)) << "inside the leaves at " << t << " s";
        EXPECT_GT(tree->FirstHit(from, line.normalized(), line.magnitude()), line.magnitude())
            << "leaves between the camera and the aeroplane at " << t << " s";
        if (HasFailure()) break;
    }
    // Without the crowns the camera would have been among them: the test shows the rule.
    const Vector3 free = plane->position() + Vector3(0, follow->height, -follow->distance);
    EXPECT_TRUE(tree->Touches(free, 0.3f) ||
                tree->FirstHit(plane->position(), (free - plane->position()).normalized(),
                               (free - plane->position()).magnitude()) <
                    (free - plane->position()).magnitude());
}

}  // namespace
