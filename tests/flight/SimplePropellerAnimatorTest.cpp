#include <gtest/gtest.h>

#include <cmath>

#include "flight/AeroplaneController.h"
#include "flight/SimplePropellerAnimator.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Opens the throttle until it reaches a target, then holds it there.
class ThrottleHolder : public engine::Component {
public:
    AeroplaneController* plane = nullptr;
    float target = 0.5f;
    void FixedUpdate() override { plane->Move(0, 0, 0, plane->Throttle() < target ? 1.0f : 0.0f, false); }
};

class PropellerTest : public testsupport::EngineTest {
protected:
    GameObject* BuildAeroplane(bool withFlightModel) {
        engine::ActivationBatch batch;
        GameObject* aeroplane = NewObject("Aeroplane");
        aeroplane->AddComponent<engine::Rigidbody>()->useGravity = false;
        propeller = NewObject("Propeller", aeroplane);
        if (withFlightModel) {
            plane = aeroplane->AddComponent<AeroplaneController>();
            aeroplane->AddComponent<ThrottleHolder>()->plane = plane;
        }
        animator = aeroplane->AddComponent<Vantor::SimplePropellerAnimator>();
        animator->propellerModel = &propeller->transform();
        return aeroplane;
    }

    // The degrees, in [0, 360), the propeller turns about the axis in one more frame of the
    // given length; a turn about any other axis fails the test.
    float TurnInOneFrame(Vector3 axis, float frame) {
        const Quaternion before = propeller->transform().localRotation();
        StepFrames(1, frame);
        const Quaternion after = propeller->transform().localRotation();
        float angle = 0.0f;
        Vector3 turnedAbout;
        (Quaternion::Inverse(before) * after).ToAngleAxis(angle, turnedAbout);
        if (angle < 0.01f || angle > 359.99f) return 0.0f;
        if (Vector3::Dot(turnedAbout, axis) < 0.0f) {
            angle = 360.0f - angle;
            turnedAbout = -turnedAbout;
        }
        EXPECT_TRUE(Vector3::Approximately(turnedAbout, axis, 1e-3f));
        return std::fmod(angle, 360.0f);
    }

    GameObject* propeller = nullptr;
    AeroplaneController* plane = nullptr;
    Vantor::SimplePropellerAnimator* animator = nullptr;
};

TEST_F(PropellerTest, SpinsWithTheThrottleAboutTheChosenAxis) {
    BuildAeroplane(true);
    EXPECT_EQ(TurnInOneFrame(Vector3::up(), 0.001f), 0.0f);  // too short for a flight step: throttle 0
    StepSeconds(2.0f, 0.02f);
    const float throttle = plane->Throttle();
    ASSERT_NEAR(throttle, 0.5f, 0.01f);

    struct Case {
        bool rotateAroundX;
        Vector3 axis;
    };
    for (const Case c : {Case{false, Vector3::up()}, Case{true, Vector3::right()}}) {
        animator->rotateAroundX = c.rotateAroundX;
        // 2000 rpm x throttle x 0.005 s x 60: below half a turn, so the angle reads unambiguously.
        EXPECT_NEAR(TurnInOneFrame(c.axis, 0.005f), 2000.0f * throttle * 0.005f * 60.0f, 0.05f);
    }
    // 2000 x 0.5 x 0.02 x 60 = 1200 degrees: three full turns and 120 degrees.
    animator->rotateAroundX = false;
    EXPECT_NEAR(TurnInOneFrame(Vector3::up(), 0.02f), std::fmod(2400.0f * throttle, 360.0f), 0.1f);

    engine::Time::SetTimeScale(0.0f);
    EXPECT_EQ(TurnInOneFrame(Vector3::up(), 0.02f), 0.0f);
}

TEST_F(PropellerTest, WithoutAFlightModelThePropellerNeverTurns) {
    BuildAeroplane(false);
    const Quaternion before = propeller->transform().localRotation();
    StepSeconds(1.0f);
    EXPECT_EQ(Quaternion::Angle(before, propeller->transform().localRotation()), 0.0f);
}

}  // namespace
