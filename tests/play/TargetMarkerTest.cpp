// The screen-edge marker of a target off the screen: where it goes and what it says.
#include <gtest/gtest.h>

#include "content/UiBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/TargetMarker.h"
#include "play/WaypointArrow.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Vantor::TargetMarker;

// Checks the projection alone, with no scene. The edge is in half screens from the middle, so 1 is
// the right or top border. At depth 50 the half height is 28.9 and the half width 57.7. A height
// of 25 gives 0.87, inside the 0.92 border, so it is seen. The point (-80, 80) gives (-1.39,
// 2.77), and dividing by the larger size puts it at (-0.5, 1).
TEST(TargetMarkerProjectTest, OnScreenOrTheEdgeTowardTheTarget) {
    struct Case {
        const char* where;
        Vector3 view;  // in the camera's space
        bool seen;
        Vector2 edge;  // when not seen
    } cases[] = {
        {"straight ahead", {0, 0, 50}, true, {}},
        {"ahead, just inside the border", {0, 25.0f, 50}, true, {}},
        {"far right", {200, 0, 50}, false, {1, 0}},
        {"up and left", {-80, 80, 50}, false, {-0.5f, 1}},
        {"behind on the left", {-30, 0, -50}, false, {-1, -1}},
        {"dead astern", {0, 0, -50}, false, {0, -1}},
    };
    // 60 degrees high, a 2:1 screen: the half screen spans tan(30) * depth up and twice that across.
    for (const Case& c : cases) {
        Vector2 edge;
        const bool seen = TargetMarker::Project(c.view, 60.0f, 2.0f, 0.92f, edge);
        EXPECT_EQ(seen, c.seen) << c.where;
        // A seen target needs no marker, so its edge value is not checked.
        if (seen) continue;
        EXPECT_NEAR(edge.x, c.edge.x, 0.02f) << c.where;
        EXPECT_NEAR(edge.y, c.edge.y, 0.02f) << c.where;
    }
}

class TargetMarkerTest : public testsupport::EngineTest {};

TEST_F(TargetMarkerTest, ShowsTheDistanceAtTheEdgeOnlyWhileTheTargetIsOffScreen) {
    StartHub();
    engine::GameObject* camera = NewObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
    engine::GameObject* rig = NewObject("Aeroplane");
    auto* arrow = rig->AddComponent<Vantor::WaypointArrow>();
    arrow->waypointArrow = &NewObject("Arrow", rig)->transform();
    engine::Transform* target = &NewObject("Target")->transform();
    // The guide below is handed no target; the arrow is the one place where the test sets it.
    arrow->target = target;

    engine::GameObject& canvas = content::MakeCanvas("GuidanceUI", nullptr, 5);
    engine::GameObject& marker =
        content::MakeNode("TargetMarker", canvas, content::UiRect::At({0.5f, 0.5f}, {0, 0}, {96, 96}));
    engine::Text& distance = content::MakeText("Distance", marker, content::UiRect::Fill(), "", 22);
    auto* guide = canvas.AddComponent<TargetMarker>();
    guide->canvas = canvas.GetComponent<engine::Canvas>();
    guide->marker = &content::RectOf(marker);
    guide->distanceText = &distance;

    target->SetPosition({0, 0, 80});
    StepFrames(2);
    EXPECT_FALSE(marker.activeSelf()) << "in view";

    // 400 across and 300 ahead is 500 from the origin, a 3-4-5 triangle, which gives a round
    // number to compare with the text.
    target->SetPosition({400, 0, 300});
    StepFrames(2);
    ASSERT_TRUE(marker.activeSelf());
    EXPECT_EQ(distance.text, "500 m");
    const Vector2 size = guide->canvas->canvasSize();
    // The margin is taken off the half width, so the marker's centre stays that far inside the
    // border.
    EXPECT_NEAR(content::RectOf(marker).anchoredPosition().x, size.x * 0.5f - guide->margin, 0.5f)
        << "right edge";

    // A target directly behind has no sideways direction, so the marker is expected at the bottom
    // edge.
    target->SetPosition({0, 0, -120});
    StepFrames(2);
    EXPECT_EQ(distance.text, "120 m");
    EXPECT_NEAR(content::RectOf(marker).anchoredPosition().y, -(size.y * 0.5f - guide->margin), 0.5f)
        << "bottom edge";
}

}  // namespace
