#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "flight/AeroplaneController.h"
#include "hub/MainManager.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Mathf;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Vector3;

// Holds the sticks still and feeds the flight model every fixed step, as the pilot input does.
class TestPilot : public engine::Component {
public:
    float roll = 0.0f, pitch = 0.0f, yaw = 0.0f, throttle = 0.0f;
    bool airBrakes = false;
    bool flying = true;
    AeroplaneController* plane = nullptr;
    void FixedUpdate() override {
        if (flying && plane) plane->Move(roll, pitch, yaw, throttle, airBrakes);
    }
};

// A bare aeroplane: a body without gravity, a hull box and the flight model, far from anything
// the altitude ray could meet unless a test adds ground.
class FlightModelTest : public testsupport::EngineTest {
protected:
    FlightModelTest() {
        engine::ActivationBatch batch;
        aeroplane = NewObject("Aeroplane");
        aeroplane->transform().SetPosition({0, 100, 0});
        body = aeroplane->AddComponent<Rigidbody>();
        body->mass = 1.0f;
        body->useGravity = false;
        body->drag = 0.1f;
        body->angularDrag = 0.5f;
        GameObject* hull = NewObject("Collider", aeroplane);
        hull->AddComponent<engine::BoxCollider>()->size = {0.6f, 0.6f, 2.4f};
        plane = aeroplane->AddComponent<AeroplaneController>();
        pilot = aeroplane->AddComponent<TestPilot>();
        pilot->plane = plane;
        pilot->flying = false;
    }

    // Runs the frame that starts the components, without any flight step yet.
    void StartComponents() { StepFrames(1, 0.001f); }

    GameObject* aeroplane;
    Rigidbody* body;
    AeroplaneController* plane;
    TestPilot* pilot;
};

struct AttitudeCase {
    const char* name;
    Vector3 euler;  // degrees, as Quaternion::Euler takes them
    float roll;     // expected RollAngle, degrees
    float pitch;    // expected PitchAngle, degrees
};

TEST_F(FlightModelTest, RollAndPitchAnglesAndAutoLevelFollowTheLeftHandedConventions) {
    const AttitudeCase cases[] = {
        {"level", {0, 0, 0}, 0, 0},
        {"banked right", {0, 0, -30}, 30, 0},
        {"banked left", {0, 0, 40}, -40, 0},
        {"nose up", {-20, 0, 0}, 0, -20},
        {"nose down", {25, 0, 0}, 0, 25},
        {"heading east, banked right", {0, 90, -30}, 30, 0},
        // Pitch is read in the banked frame: atan(tan 20 x cos 30).
        {"nose up then banked right", {-20, 0, -30}, 30, -17.49524f},
    };
    StartComponents();
    for (const AttitudeCase& c : cases) {
        SCOPED_TRACE(c.name);
        aeroplane->transform().SetRotation(Quaternion::Euler(c.euler));
        plane->Move(0, 0, 0, 0, false);
        EXPECT_NEAR(plane->RollAngle() * Mathf::Rad2Deg, c.roll, 1e-3f);
        EXPECT_NEAR(plane->PitchAngle() * Mathf::Rad2Deg, c.pitch, 1e-3f);
        // Centred sticks level the aeroplane: roll back against the bank, pitch against the
        // pitch, with extra nose-up in a bank.
        const float bank = Mathf::Sin(plane->RollAngle());
        EXPECT_FLOAT_EQ(plane->RollInput(), -plane->RollAngle() * 0.2f);
        EXPECT_FLOAT_EQ(plane->PitchInput(), -plane->PitchAngle() * 0.2f - std::fabs(bank * bank * 0.5f));
    }
}

TEST_F(FlightModelTest, StraightUpKeepsTheLastAnglesAndSmallInputsDisableLevelling) {
    StartComponents();
    aeroplane->transform().SetRotation(Quaternion::Euler(-20, 0, -30));
    plane->Move(1.5f, 0.0001f, -3.0f, 2.0f, false);
    EXPECT_FLOAT_EQ(plane->RollInput(), 1.0f);
    EXPECT_FLOAT_EQ(plane->PitchInput(), 0.0001f);
    EXPECT_FLOAT_EQ(plane->YawInput(), -1.0f);
    EXPECT_FLOAT_EQ(plane->ThrottleInput(), 1.0f);

    const float roll = plane->RollAngle();
    const float pitch = plane->PitchAngle();
    // Nose exactly straight up (every component of this rotation is exact in floats).
    aeroplane->transform().SetRotation(Quaternion(-0.5f, 0.5f, 0.5f, 0.5f));
    ASSERT_EQ(aeroplane->transform().forward(), Vector3::up());
    plane->Move(0, 0, 0, 0, false);
    EXPECT_FLOAT_EQ(plane->RollAngle(), roll);
    EXPECT_FLOAT_EQ(plane->PitchAngle(), pitch);
}

TEST_F(FlightModelTest, ThrottleFollowsItsInputAtTheChangeSpeedAndImmobilizeWindsItDown) {
    StartComponents();
    pilot->throttle = 1.0f;
    pilot->flying = true;
    const float dt = engine::Time::fixedDeltaTime();
    float previous = plane->Throttle();
    int steps = 0;
    while (plane->Throttle() < 1.0f && steps < 1000) {
        engine::Engine::Current().Step(dt);
        ++steps;
        // Each frame of one fixed step length runs one step (or, by rounding, none or two).
        EXPECT_LE(plane->Throttle() - previous, 2 * 0.3f * dt + 1e-5f);
        previous = plane->Throttle();
    }
    EXPECT_NEAR(steps * dt, 1.0f / 0.3f, 3 * dt);
    EXPECT_FLOAT_EQ(plane->EnginePower(), 40.0f);

    plane->Immobilize();
    StepSeconds(1.0f, dt);
    EXPECT_NEAR(plane->Throttle(), 1.0f - 0.5f * 0.3f, 0.5f * 0.3f * 2 * dt);
    EXPECT_FLOAT_EQ(plane->ThrottleInput(), -0.5f);
    plane->Reset();
    StepSeconds(0.5f, dt);
    EXPECT_FLOAT_EQ(plane->ThrottleInput(), 1.0f);
    EXPECT_GT(plane->Throttle(), 0.85f + 0.1f);
}

TEST_F(FlightModelTest, DragGrowsWithSpeedAndTheAirBrakesMultiplyIt) {
    StartComponents();
    struct Case {
        bool airBrakes;
        float drag;
    };
    for (const Case c : {Case{false, 0.1f + 0.01f}, Case{true, (0.1f + 0.01f) * 3.0f}}) {
        body->SetVelocity({0, 0, 10});
        plane->Move(0, 0, 0, 0, c.airBrakes);
        EXPECT_NEAR(body->drag, c.drag, 1e-6f);
        EXPECT_EQ(plane->AirBrakes(), c.airBrakes);
        EXPECT_FLOAT_EQ(plane->ForwardSpeed(), 10.0f);
        // Angular damping is scaled by the forward speed: none at rest.
        EXPECT_FLOAT_EQ(body->angularDrag, 0.5f * 10.0f);
    }
    body->SetVelocity({0, 0, -4});  // flying backwards has no forward speed
    plane->Move(0, 0, 0, 0, false);
    EXPECT_EQ(plane->ForwardSpeed(), 0.0f);
    EXPECT_EQ(body->angularDrag, 0.0f);
}

TEST_F(FlightModelTest, MoveCutsTheSpeedToTheMaximumAndAlignsOnlyAboveATenthOfIt) {
    StartComponents();
    body->SetVelocity({0, 0, 12});
    plane->Move(0, 0, 0, 0, false);
    EXPECT_NEAR(body->velocity().magnitude(), 10.0f, 1e-4f);

    // Sideways drift below a tenth of the maximum speed leaves the nose alone...
    const Quaternion level = aeroplane->transform().rotation();
    body->SetVelocity({0.5f, 0, 0.5f});
    plane->Move(0.0001f, 0.0001f, 0, 0, false);
    EXPECT_TRUE(Quaternion::Angle(body->rotation(), level) < 1e-4f);
    // ...above it, the nose turns toward the direction of travel.
    body->SetVelocity({3, 0, 3});
    plane->Move(0.0001f, 0.0001f, 0, 0, false);
    const Vector3 nose = body->rotation() * Vector3::forward();
    EXPECT_GT(nose.x, 0.0f);
}

TEST_F(FlightModelTest, NoseTurnsOnlyWhenTheSquaredSpeedExceedsTheDoublePrecisionThreshold) {
    // Sideways travel has no forward speed, so the velocity is left exactly as set and only the
    // threshold 0.01 x max x max, formed in doubles, decides. Each row tells a float product (or
    // a float square widened afterwards) apart from it.
    struct Case {
        float maxSpeed, speed;
        bool turns;
    };
    const Case cases[] = {
        {10.0f, 1.0f, false},  // in floats 0.01 x 10 x 10 is just under 1
        {10.0f, std::nextafter(1.0f, 2.0f), true},
        {11.0f, 1.1f, true},  // in floats the product equals this squared speed
        // Widening the float square 0.09 instead would put the threshold under this one.
        {0.3f, std::nextafter(0.03f, 1.0f), false},
    };
    StartComponents();
    plane->SetAerodynamicEffect(10.0f);  // a turn big enough to see within one step
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxSpeed);
        plane->m_MaxSpeed = c.maxSpeed;
        body->SetRotation(Quaternion::identity());
        body->SetVelocity({c.speed, 0, 0});
        plane->Move(0.0001f, 0.0001f, 0, 0, false);
        ASSERT_EQ(body->velocity(), Vector3(c.speed, 0, 0));
        const float turned = Quaternion::Angle(body->rotation(), Quaternion::identity());
        if (c.turns) {
            EXPECT_GT(turned, 0.1f);
        } else {
            EXPECT_EQ(turned, 0.0f);
        }
    }
}

TEST_F(FlightModelTest, StartSetsTheMotorTorqueOfActiveWheelsBelowTheDirectChildren) {
    auto wheelOn = [](GameObject* object) { return object->AddComponent<engine::WheelCollider>(); };
    GameObject* gear = NewObject("Gear", aeroplane);
    engine::WheelCollider* onChild = wheelOn(gear);
    engine::WheelCollider* onGrandChild = wheelOn(NewObject("Strut", gear));
    GameObject* spare = NewObject("Spare", aeroplane);
    spare->SetActive(false);
    engine::WheelCollider* inactive = wheelOn(spare);
    engine::WheelCollider* onRoot = wheelOn(aeroplane);
    StartComponents();
    EXPECT_FLOAT_EQ(onChild->motorTorque, 0.18f);
    EXPECT_FLOAT_EQ(onGrandChild->motorTorque, 0.18f);
    EXPECT_EQ(inactive->motorTorque, 0.0f);
    EXPECT_EQ(onRoot->motorTorque, 0.0f) << "only the children are searched, not the aeroplane itself";
}

TEST_F(FlightModelTest, AltitudeIsTheHeightAboveTheGroundOrTheWorldHeight) {
    StartComponents();
    plane->Move(0, 0, 0, 0, false);
    EXPECT_FLOAT_EQ(plane->Altitude(), 100.0f);

    GameObject* ground = NewObject("Ground");
    ground->transform().SetPosition({0, 100 - 25 - 0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {100, 1, 100};
    StepFrames(1, 0.001f);  // let the physics world take the new collider in
    plane->Move(0, 0, 0, 0, false);
    EXPECT_NEAR(plane->Altitude(), 25.0f, 1e-3f);
}

TEST_F(FlightModelTest, PausedHubFreezesTheBodyAndClearingItResumes) {
    StartComponents();
    pilot->throttle = 1.0f;
    pilot->flying = true;
    body->SetVelocity({0, 0, 5});
    MainManager::Instance()->bPaused = true;
    StepFrames(1);
    EXPECT_TRUE(body->isKinematic());
    const Vector3 frozenAt = body->position();
    StepSeconds(1.0f);
    EXPECT_EQ(body->position(), frozenAt);

    MainManager::Instance()->bPaused = false;
    StepSeconds(0.5f);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_GT(body->position().z, frozenAt.z + 1.0f);
}

TEST_F(FlightModelTest, WithoutARigidbodyTheFlightModelStaysInert) {
    GameObject* loose = NewObject("Loose");
    auto* inert = loose->AddComponent<AeroplaneController>();
    StepFrames(2);
    inert->Move(1, 1, 1, 1, true);
    EXPECT_EQ(inert->Throttle(), 0.0f);
    EXPECT_EQ(inert->RollInput(), 0.0f);
}

}  // namespace
