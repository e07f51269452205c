// A pilot flying straight on at cruise speed into each solid landmark, head-on and at glancing
// angles, on the test level: every flight ends in a crash and its reset, or flies on past the
// landmark. None comes to rest against it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/SceneryKinds.h"
#include "content/SceneryKit.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "tests/e2e/TestLevelRoute.h"

namespace {

using content::SceneryKind;
using engine::Quaternion;
using engine::Vector3;

// Where on the landmark the flight is aimed: a point of a face turned towards -z, relative to
// the landmark's foot. The test level's ground is flat, so the foot stands at height 0.
struct Target {
    SceneryKind kind;
    Vector3 aim;
};

constexpr Target kTargets[] = {
    {SceneryKind::Windmill, {0.0f, 7.0f, -2.5f}},     // the round tower
    {SceneryKind::Lighthouse, {0.0f, 10.0f, -2.7f}},  // its second red band
    {SceneryKind::Tower, {0.0f, 20.0f, -4.0f}},
    {SceneryKind::Bridge, {0.0f, 14.0f, -4.5f}},  // the deck's side
    {SceneryKind::Arch, {0.0f, 24.5f, -2.5f}},    // the span
    {SceneryKind::Mesa, {0.0f, 10.0f, -25.0f}},
    {SceneryKind::Peak, {0.0f, 20.0f, -46.7f}},  // low on its slope
};

// Degrees between the flight path and the face, 90 head-on.
constexpr float kApproaches[] = {90.0f, 80.0f, 45.0f, 25.0f, 10.0f};

constexpr Vector3 kFoot{0.0f, 0.0f, 110.0f};
constexpr float kCruise = 10.0f;
constexpr float kRunUp = 25.0f;  // metres of flight before the aim point

struct Param {
    Target target;
    float approach;
};

std::string Name(const ::testing::TestParamInfo<Param>& info) {
    return std::string(content::SceneryKindName(info.param.target.kind)) + "_at_" +
           std::to_string(static_cast<int>(info.param.approach));
}

class LandmarkImpactTest : public e2e::TestLevelTest, public ::testing::WithParamInterface<Param> {};

TEST_P(LandmarkImpactTest, EndsInACrashOrFliesOnButNeverRests) {
    const Param& p = GetParam();
    LoadTestLevel();
    {
        engine::ActivationBatch batch;
        content::BuildScenery(*NewObject("Landmarks"), {{p.target.kind, kFoot, 0.0f, 1.0f}},
                              [](float, float) { return 0.0f; });
    }
    // The first seconds of a level fly without the aerodynamic alignment; wait them out.
    StepSeconds(3.5f);
    const float a = p.approach * engine::Mathf::Deg2Rad;
    const Vector3 heading{std::cos(a), 0.0f, std::sin(a)};
    const Vector3 aim = kFoot + p.target.aim;
    e2e::PlaceAeroplane(*aeroplane, aim - heading * kRunUp, heading * kCruise);
    body->SetRotation(Quaternion::LookRotation(heading, Vector3::up()));
    aeroplane->transform().SetRotation(Quaternion::LookRotation(heading, Vector3::up()));
    log().Clear();

    // The stick stays centred: the pilot flies straight on.
    float resting = 0.0f, longestRest = 0.0f, clock = 0.0f;
    const bool crashed = StepUntil(
        [&] {
            clock += kFrame;
            const bool near = Vector3::Distance(aeroplane->transform().position(), aim) < 30.0f;
            resting = near && body->velocity().magnitude() < 1.0f ? resting + kFrame : 0.0f;
            longestRest = std::max(longestRest, resting);
            return log().Contains("RegisterCrash");
        },
        8.0f);
    EXPECT_LT(longestRest, 2.0f) << "came to rest against the landmark for " << longestRest << " s";
    if (crashed) {
        EXPECT_TRUE(StepUntil([&] { return log().Contains("RESET"); }, 1.0f)) << "the crash's reset";
        StepFrames(2);
        EXPECT_EQ(tracker->life, 2);
        return;
    }
    // No crash: then it flew on, clear of the landmark and at speed.
    EXPECT_GT(Vector3::Distance(aeroplane->transform().position(), aim), 20.0f);
    EXPECT_GT(body->velocity().magnitude(), 0.5f * kCruise);
    EXPECT_FALSE(log().Contains("RESET")) << "left the level instead";
}

std::vector<Param> Cases() {
    std::vector<Param> cases;
    for (const Target& target : kTargets)
        for (float approach : kApproaches) cases.push_back({target, approach});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(KindsAndAngles, LandmarkImpactTest, ::testing::ValuesIn(Cases()), Name);

}  // namespace
