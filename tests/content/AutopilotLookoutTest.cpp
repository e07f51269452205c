// The bots' eyes for landmarks: an open route is left alone, a lighthouse in the way is passed by the
// side, a landmark too broad to pass by a fair turn is climbed over, and the climb goes on a
// while once over it.
#include <gtest/gtest.h>

#include <cmath>

#include "content/AutopilotLookout.h"
#include "content/SceneryKit.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "tests/support/EngineFixture.h"

namespace {

using content::AutopilotLookout;
using content::RouteAdvice;
using content::SceneryKind;
using engine::Vector3;

class AutopilotLookoutTest : public testsupport::EngineTest {
protected:
    void Place(const std::vector<content::SceneryPiece>& pieces) {
        engine::GameObject* level = NewObject("Level");
        {
            engine::ActivationBatch batch;
            content::BuildScenery(*level, pieces, [](float, float) { return 0.0f; });
        }
        StepFrames(2);  // colliders join the physics world
    }

    AutopilotLookout lookout;
};

TEST_F(AutopilotLookoutTest, AnOpenRouteAndALandmarkBeyondTheGoalChangeNothing) {
    // Trees are drawn only; the tower stands behind the goal.
    Place({{SceneryKind::Pine, {0, 0, 30}, 0.0f, 3.0f}, {SceneryKind::Tower, {0, 0, 80}}});
    const RouteAdvice advice = lookout.Look({0, 10, 0}, {0, 10, 60});
    EXPECT_FALSE(advice.blocked);
    EXPECT_FALSE(advice.climb);
    EXPECT_EQ(advice.headingOffset, 0.0f);
}

TEST_F(AutopilotLookoutTest, ALighthouseInTheWayIsPassedByTheSideOnAClearHeading) {
    // Its lamp a few metres above the aeroplane: it could be climbed, but a narrow landmark is
    // passed by the side.
    Place({{SceneryKind::Lighthouse, {1, 0, 40}}});
    const Vector3 from{0, 28, 0};
    const RouteAdvice advice = lookout.Look(from, {0, 28, 120});
    EXPECT_TRUE(advice.blocked);
    EXPECT_FALSE(advice.climb);
    EXPECT_NE(advice.headingOffset, 0.0f);
    EXPECT_LE(std::abs(advice.headingOffset), 45.0f * engine::Mathf::Deg2Rad);
    const Vector3 along =
        engine::Quaternion::AngleAxis(advice.headingOffset * engine::Mathf::Rad2Deg, Vector3::up()) *
        Vector3::forward();
    EXPECT_FALSE(lookout.CorridorBlocked(from, along, lookout.lookAhead));
    EXPECT_TRUE(lookout.CorridorBlocked(from, Vector3::forward(), lookout.lookAhead));
    // Seen again a little later, it is passed on the same side.
    const RouteAdvice later = lookout.Look({advice.headingOffset > 0.0f ? 2.0f : -2.0f, 28, 8}, {0, 28, 120});
    EXPECT_GT(later.headingOffset * advice.headingOffset, 0.0f);
}

TEST_F(AutopilotLookoutTest, ABroadLandmarkJustBelowIsClimbedAndTheClimbGoesOn) {
    // A mesa close ahead, its top a few metres above the aeroplane: no fair turn gets round it.
    Place({{SceneryKind::Mesa, {0, 0, 28}}});
    const RouteAdvice advice = lookout.Look({0, 37, 0}, {0, 37, 150});
    EXPECT_TRUE(advice.blocked);
    EXPECT_TRUE(advice.climb);
    EXPECT_EQ(advice.headingOffset, 0.0f);
    // Clear above it, the climb holds a moment before the aeroplane levels off.
    EXPECT_TRUE(lookout.Look({0, 55, 10}, {0, 55, 150}).climb);
    bool levelled = false;
    for (int look = 0; look < 30 && !levelled; ++look)
        levelled = !lookout.Look({0, 55, 10}, {0, 55, 150}).climb;
    EXPECT_TRUE(levelled);
}

}  // namespace
