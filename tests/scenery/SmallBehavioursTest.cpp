/*
 * Steps two small components through frames and checks the turn or velocity that results. The
 * first turns its object toward a target about the vertical, closing a share of the remaining
 * angle each frame. The second caps its rigidbody's speed and, off mobile, pushes it while a key
 * is held. Tests that cover both platforms create a new Engine in each pass and set the platform
 * flag before building the player.
 */
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputDevice.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "scenery/PlayerController.h"
#include "scenery/RotateMe.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

class RotateMeTest : public testsupport::EngineTest {
protected:
    // A null target leaves the component's own target field untouched, which is the case the last
    // turning test needs.
    RotateMe* NewTurner(GameObject* target) {
        engine::ActivationBatch batch;
        GameObject* object = NewObject("Turret");
        auto* rotate = object->AddComponent<RotateMe>();
        if (target) rotate->target = &target->transform();
        return rotate;
    }
};

TEST_F(RotateMeTest, ClosesItsRateTimesDeltaOfTheRemainingTurn) {
    GameObject* target = NewObject("Target");
    target->transform().SetPosition({10, 0, 0});  // a quarter turn to the right
    RotateMe* rotate = NewTurner(target);
    ASSERT_FLOAT_EQ(rotate->rotateSpeed, 2.0f);

    StepFrames(1, 0.02f);
    // 2 per second over 0.02 s: 4 % of 90 degrees.
    const float first = Vector3::Angle(Vector3::forward(), rotate->transform().forward());
    EXPECT_NEAR(first, 3.6f, 0.01f);

    StepFrames(1, 0.02f);
    // The next frame closes 4 % of what is left, so the turn slows as it lines up.
    const float second = Vector3::Angle(Vector3::forward(), rotate->transform().forward()) - first;
    // With 3.6 degrees already closed, 0.04 * 86.4 gives about 3.46 degrees for this frame.
    EXPECT_NEAR(second, 0.04f * (90.0f - first), 0.01f);
}

TEST_F(RotateMeTest, TurnsOnlyAboutTheVertical) {
    GameObject* target = NewObject("Target");
    target->transform().SetPosition({-30, 80, 30});  // high above, behind to the left
    RotateMe* rotate = NewTurner(target);

    // At a rate of 2 per second, ten seconds leave roughly e^-20 of the initial 45 degree turn, so
    // the heading can be checked as settled.
    StepSeconds(10.0f);

    // Facing the target's spot on the ground plane, upright.
    EXPECT_LT(Vector3::Angle(rotate->transform().forward(), Vector3(-1, 0, 1)), 0.1f);
    EXPECT_LT(Vector3::Angle(rotate->transform().up(), Vector3::up()), 0.01f);
}

TEST_F(RotateMeTest, WithoutTargetNothingTurns) {
    RotateMe* rotate = NewTurner(nullptr);
    // Starting away from identity means a component that reset its rotation would fail too.
    const Quaternion start = Quaternion::Euler(0, 33, 0);
    rotate->transform().SetRotation(start);

    StepFrames(10);

    EXPECT_EQ(rotate->transform().rotation(), start);
}

class PlayerControllerTest : public testsupport::EngineTest {
protected:
    // The body is added before the controller and never assigned to it, so the controller has to
    // find it by itself. Gravity is off because falling would add to the speeds the tests measure.
    PlayerController* NewPlayer() {
        GameObject* object = NewObject("Player");
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        return object->AddComponent<PlayerController>();
    }
};

TEST_F(PlayerControllerTest, FindsItsBodyAndKeepsDefaults) {
    PlayerController* player = NewPlayer();
    EXPECT_EQ(player->Body.get(), player->GetComponent<engine::Rigidbody>());
    EXPECT_FLOAT_EQ(player->MaxSpeed, 4.0f);
    EXPECT_FLOAT_EQ(player->DragForce, 25.0f);
}

TEST_F(PlayerControllerTest, CapsSpeedInTheSameDirectionOnEveryPlatform) {
    for (bool mobile : {false, true}) {
        engine::Engine fresh(3u);
        fresh.isMobilePlatform = mobile;
        PlayerController* player = NewPlayer();
        // (3, 0, 4) has length 5, so this is (3.6, 0, 4.8) at speed 6. Capped to 4 it should
        // become (2.4, 0, 3.2).
        const Vector3 moving = Vector3(3, 0, 4).normalized() * 6.0f;
        player->Body->SetVelocity(moving);

        fresh.StepFrames(1);

        const Vector3 v = player->Body->velocity();
        EXPECT_NEAR(v.magnitude(), 4.0f, 1e-4f) << (mobile ? "mobile" : "desktop");
        EXPECT_LT(Vector3::Angle(v, moving), 0.01f) << (mobile ? "mobile" : "desktop");
    }
}

TEST_F(PlayerControllerTest, WPushesAlongWorldZOnlyOffMobile) {
    for (bool mobile : {false, true}) {
        engine::Engine fresh(5u);
        fresh.isMobilePlatform = mobile;
        PlayerController* player = NewPlayer();
        // Pushing along world z, whatever way the body faces.
        player->transform().SetRotation(Quaternion::Euler(0, 90, 0));
        // The key is set on this pass's own engine and stays down for the whole run.
        fresh.System<engine::InputDevice>().SetKey(engine::KeyCode::W, true);

        fresh.StepSeconds(2.0f);

        const Vector3 v = player->Body->velocity();
        if (mobile) {
            EXPECT_NEAR(v.magnitude(), 0.0f, 1e-5f);
        } else {
            // Two seconds of pushing must be enough to reach the cap, while the magnitude check
            // below holds the cap itself to a much tighter tolerance.
            EXPECT_NEAR(v.z, player->MaxSpeed, 0.05f);
            // Turned by 90 degrees, the body's own forward is world +x, so a push in local space
            // would show up here.
            EXPECT_NEAR(v.x, 0.0f, 1e-4f);
            EXPECT_LE(v.magnitude(), player->MaxSpeed + 1e-4f);
        }
    }
}

}  // namespace
