#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/FlightScene.h"
#include "flight/AeroplaneController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/GamepadAxis.h"
#include "platform/input/InputDevice.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Layout = content::FlightSceneLayout;

struct RecordedCollision {
    std::string otherTag;
    std::string otherName;
    Vector3 impulse;
    Vector3 velocityBefore;  // after the last Move, before the step that made the contact
    Vector3 velocityAfter;
};

// Watches the aeroplane from its own object: added after the flight components, its fixed step
// runs right after the pilot input's Move.
class FlightRecorder : public engine::Component {
public:
    engine::Rigidbody* body = nullptr;
    float maxSpeedAfterMove = 0.0f;
    float maxSpeedAfterStep = 0.0f;
    Vector3 lastVelocity;
    std::vector<RecordedCollision> entered;
    std::vector<std::string> exitedTags;

    void Start() override { body = GetComponent<engine::Rigidbody>(); }
    void FixedUpdate() override {
        // What the previous physics step left, then what this step's Move made of it.
        maxSpeedAfterStep = std::max(maxSpeedAfterStep, lastVelocity.magnitude());
        lastVelocity = body->velocity();
        maxSpeedAfterMove = std::max(maxSpeedAfterMove, lastVelocity.magnitude());
    }
    void OnCollisionEnter(const engine::Collision& collision) override {
        entered.push_back({collision.gameObject().tag, collision.gameObject().name, collision.impulse(),
                           lastVelocity, body->velocity()});
    }
    void OnCollisionExit(const engine::Collision& collision) override {
        exitedTags.push_back(collision.gameObject().tag);
    }
};

class FlightSceneTest : public testsupport::EngineTest {
protected:
    FlightSceneTest() {
        engine::ActivationBatch batch;
        content::BuildFlightScene(engine().ActiveScene());
        aeroplane = GameObject::FindWithTag("Player");
        plane = aeroplane->GetComponent<AeroplaneController>();
        body = aeroplane->GetComponent<engine::Rigidbody>();
        recorder = aeroplane->AddComponent<FlightRecorder>();
    }

    Vector3 position() const { return body->position(); }
    float platformEnd() const { return Layout::kPlatformLength * 0.5f; }

    GameObject* aeroplane;
    AeroplaneController* plane;
    engine::Rigidbody* body;
    FlightRecorder* recorder;
};

TEST_F(FlightSceneTest, SceneHoldsTheTaggedPartsTheGameLooksFor) {
    ASSERT_NE(aeroplane, nullptr);
    EXPECT_NE(GameObject::FindWithTag("TakeOffPlatform"), nullptr);
    EXPECT_EQ(aeroplane->transform().Find("Collider")->gameObject().GetComponents<engine::Collider>().size(),
              3u);
    for (engine::Collider* sensor : aeroplane->GetComponentsInChildren<engine::Collider>()) {
        // Every trigger hangs under "FixRotation", where the level's sensors recognise it.
        if (sensor->isTrigger) {
            EXPECT_EQ(sensor->transform().parent()->name(), "FixRotation");
        }
    }
    for (const char* part : {"Body", "Wings", "Tail", "Propeller", "Wheels/NoseWheel", "Wheels/LeftWheel",
                             "Wheels/RightWheel"}) {
        EXPECT_NE(aeroplane->transform().Find(part), nullptr) << part;
    }
}

TEST_F(FlightSceneTest, WithNoInputItRunsUpRollsOffThePlatformAndClimbs) {
    StepSeconds(0.5f);
    // The aerodynamic pull stays off while the aeroplane rolls along the platform...
    EXPECT_EQ(plane->AerodynamicEffect(), 0.0f);
    ASSERT_FALSE(recorder->entered.empty());
    EXPECT_EQ(recorder->entered.front().otherTag, "TakeOffPlatform");

    ASSERT_TRUE(StepUntil([&] { return plane->Throttle() >= 1.0f; }, 4.0f));
    EXPECT_NEAR(engine::Time::time(), 1.0f / 0.3f, 0.1f);
    // ...and returns 3 s after the start.
    EXPECT_FLOAT_EQ(plane->AerodynamicEffect(), 0.02f);

    ASSERT_TRUE(StepUntil([&] { return position().z > platformEnd(); }, 5.0f));
    EXPECT_GT(position().y, Layout::kPlatformHeight);
    EXPECT_EQ(recorder->exitedTags, std::vector<std::string>{"TakeOffPlatform"});

    const float leftAt = position().y;
    StepSeconds(5.0f);
    EXPECT_GT(position().y, leftAt + 1.0f);
    EXPECT_NEAR(plane->Altitude(), position().y, 0.01f);  // over the flat ground
    EXPECT_NEAR(plane->RollAngle(), 0.0f, 1e-3f);
    EXPECT_NEAR(position().x, 0.0f, 0.05f);
    EXPECT_EQ(recorder->entered.size(), 1u);

    // Every Move ends at the cap; within a step only that step's thrust and gravity add to it.
    EXPECT_LE(recorder->maxSpeedAfterMove, plane->m_MaxSpeed * (1.0f + 1e-5f));
    EXPECT_GT(recorder->maxSpeedAfterStep, plane->m_MaxSpeed);
    EXPECT_LE(
        recorder->maxSpeedAfterStep,
        plane->m_MaxSpeed + (plane->MaxEnginePower() / body->mass + 9.81f) * engine::Time::fixedDeltaTime());
}

TEST_F(FlightSceneTest, RollStickBanksToTheRightAndTurnsRight) {
    StepSeconds(6.0f);
    ASSERT_GT(position().z, platformEnd());
    const Vector3 heading = aeroplane->transform().forward();

    auto& input = engine().System<engine::InputDevice>();
    input.SetGamepadAxis(engine::GamepadAxis::LeftStickX, 1.0f);
    StepSeconds(0.5f);
    EXPECT_EQ(plane->RollInput(), 1.0f);
    const float bank = plane->RollAngle();
    EXPECT_GT(bank, 0.2f);

    // Centred again, the wings level by themselves and the bank has turned the nose to the right.
    input.SetGamepadAxis(engine::GamepadAxis::LeftStickX, 0.0f);
    StepSeconds(3.0f);
    EXPECT_GT(Vector3::Dot(Vector3::Cross(heading, aeroplane->transform().forward()), Vector3::up()), 0.0f);
    EXPECT_GT(plane->RollAngle(), 0.0f);
    EXPECT_LT(plane->RollAngle(), 0.75f * bank);
    EXPECT_LE(recorder->maxSpeedAfterMove, plane->m_MaxSpeed * (1.0f + 1e-5f));
}

TEST_F(FlightSceneTest, CrashIntoAWallReportsTheImpulseOfTheStoppedAeroplane) {
    GameObject* wall = NewObject("Wall");
    wall->transform().SetPosition({0, 10, platformEnd() + 25.0f});
    wall->AddComponent<engine::BoxCollider>()->size = {50, 20, 1};

    ASSERT_TRUE(StepUntil([&] { return recorder->entered.size() >= 2; }, 12.0f));
    const RecordedCollision& crash = recorder->entered.back();
    EXPECT_EQ(crash.otherName, "Wall");
    const Vector3 deltaV = crash.velocityAfter - crash.velocityBefore;
    // Along the nose the wall both stops the aeroplane and holds off that step's thrust:
    // m dv = J + thrust dt, so J = m dv - thrust dt (drag takes a little more).
    const float thrustImpulse = plane->EnginePower() * engine::Time::fixedDeltaTime();
    EXPECT_GT(crash.velocityBefore.z, 9.0f);
    EXPECT_NEAR(crash.impulse.z, body->mass * deltaV.z - thrustImpulse, 0.15f);
    EXPECT_LT(crash.impulse.z, -0.9f * body->mass * crash.velocityBefore.z);
}

}  // namespace
