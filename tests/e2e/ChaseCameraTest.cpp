// The chase camera a player flies by: behind and above the aeroplane, horizon level whatever
// the aeroplane does (a small lean into a bank), the way ahead above the aeroplane in the
// picture, and the aim running ahead into a turn.
#include <gtest/gtest.h>

#include <cmath>

#include "content/FollowCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "presentation/CameraShake.h"
#include "tests/support/EngineFixture.h"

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

}  // namespace
