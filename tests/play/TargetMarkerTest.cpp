// The marker of the current goal: where it goes on and off the screen and what it says.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/UiBuilder.h"
#include "hub/GameplayEvents.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/TargetMarker.h"
#include "play/WaypointArrow.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using Vantor::TargetMarker;

// The height is rounded to the nearest metre, and small differences count as level: 1.4 m down is
// still level, while 1.6 m up already reads as 2 m. The symbol carries the direction, so -8 prints
// without a sign.
TEST(TargetMarkerTextTest, HeightCueSaysAboveOrBelowAndHowFar) {
    const struct {
        float above;
        const char* text;
    } cases[] = {{12.3f, "\u25B2 12 m"}, {-8.0f, "\u25BC 8 m"}, {0.4f, "level"},
                 {-1.4f, "level"},       {1.6f, "\u25B2 2 m"},  {-120.6f, "\u25BC 121 m"}};
    for (const auto& c : cases) EXPECT_EQ(TargetMarker::HeightCue(c.above), c.text) << c.above;
}

// Takes the marker as a centre and a half size, in the same coordinates as the rectangle. The
// comparisons are strict, so a marker that only touches an edge does not overlap.
bool Overlap(Vector2 centre, Vector2 half, const Rect& r) {
    return centre.x + half.x > r.xMin() && centre.x - half.x < r.xMax() && centre.y + half.y > r.yMin() &&
           centre.y - half.y < r.yMax();
}

TEST(TargetMarkerEdgeTest, GoesOutToTheEdgeAlongTheLineAndStopsShortOfWhatItMustNotCover) {
    // Both are half sizes: the marker's centre may move from -500 to 500 across and from -300 to
    // 300 up, and the marker itself is 100 by 100.
    const Vector2 half{500.0f, 300.0f}, marker{50.0f, 50.0f};
    const std::vector<Rect> clear = {Rect::MinMaxRect(380.0f, 200.0f, 560.0f, 360.0f),  // top right
                                     Rect::MinMaxRect(-560.0f, -360.0f, -420.0f, -220.0f)};
    const Vector2 from{0.0f, -120.0f};
    for (int degrees = 0; degrees < 360; degrees += 3) {
        const float a = static_cast<float>(degrees) * 3.14159265f / 180.0f;
        const Vector2 way{std::cos(a), std::sin(a)};
        const Vector2 at = TargetMarker::AlongToEdge(from, way, half, marker, clear);
        const Vector2 out = at - from;
        // On the line, on its side of the start.
        EXPECT_NEAR(out.x * way.y - out.y * way.x, 0.0f, 0.05f) << degrees;
        // The cross product above also vanishes for a point straight behind the start; the dot
        // product rules that out.
        EXPECT_GE(Vector2::Dot(out, way), -0.01f) << degrees;
        EXPECT_LE(std::abs(at.x), half.x + 0.01f) << degrees;
        EXPECT_LE(std::abs(at.y), half.y + 0.01f) << degrees;
        for (const Rect& r : clear) EXPECT_FALSE(Overlap(at, marker, r)) << degrees;
        const Vector2 bare = TargetMarker::AlongToEdge(from, way, half, marker, {});
        // The larger ratio is 1 exactly on the border: straight up ends at (0, 300), giving 0 and
        // 1, and straight right ends at (500, -120), giving 1 and 0.4.
        EXPECT_NEAR(std::max(std::abs(bare.x) / half.x, std::abs(bare.y) / half.y), 1.0f, 1e-3f)
            << "with nothing in the way it reaches the edge, " << degrees;
    }
    // Held to a reach (a marker standing over a target in view), and still kept off the pieces.
    const Vector2 held = TargetMarker::AlongToEdge(from, {0.0f, 1.0f}, half, marker, {}, 80.0f);
    EXPECT_NEAR(held.y, from.y + 80.0f, 1e-3f);
    const std::vector<Rect> overhead = {Rect::MinMaxRect(-100.0f, -20.0f, 100.0f, 40.0f)};
    // The full reach would put the centre at y = 0, with the marker across the rectangle. The
    // marker's top is 50 above its centre and the rectangle starts at -20, so the centre has to
    // stop at -70 or lower.
    const Vector2 under = TargetMarker::AlongToEdge(from, {0.0f, 1.0f}, half, marker, overhead, 120.0f);
    EXPECT_FALSE(Overlap(under, marker, overhead[0]));
    EXPECT_LT(under.y, from.y + 120.0f);
}

class TargetMarkerTest : public testsupport::EngineTest {};

TEST_F(TargetMarkerTest, MarksATargetInViewFromAboveAndOneOutOfViewAtTheEdge) {
    StartHub();
    engine::GameObject* camera = NewObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
    engine::GameObject* rig = NewObject("Aeroplane");
    auto* arrow = rig->AddComponent<Vantor::WaypointArrow>();
    arrow->waypointArrow = &NewObject("Arrow", rig)->transform();
    arrow->waypointArrow->SetLocalPosition({0.0f, 0.0f, 5.0f});
    engine::Transform* target = &NewObject("Target")->transform();
    arrow->target = target;

    engine::GameObject& canvas = content::MakeCanvas("GuidanceUI", nullptr, 5);
    engine::GameObject& marker =
        content::MakeNode("TargetMarker", canvas, content::UiRect::At({0.5f, 0.5f}, {0, 0}, {96, 96}));
    engine::Text& distance = content::MakeText("Distance", marker, content::UiRect::Fill(), "", 22);
    engine::Text& height = content::MakeText("Height", marker, content::UiRect::Fill(), "", 22);
    auto* guide = canvas.AddComponent<TargetMarker>();
    guide->canvas = canvas.GetComponent<engine::Canvas>();
    guide->marker = &content::RectOf(marker);
    guide->distanceText = &distance;
    guide->heightText = &height;
    const Vector2 size = guide->canvas->canvasSize();
    // The marker is anchored at the middle of the canvas, so these are offsets from the centre and
    // half the canvas size is an edge. The position is read afresh on each call.
    const auto at = [&] { return content::RectOf(marker).anchoredPosition(); };

    // The distance is measured from the rig at the origin: the square root of 12 * 12 + 80 * 80 is
    // 80.9, shown as 81 m. From the arrow, 5 further ahead, it would be 76 m.
    target->SetPosition({0, 12, 80});
    StepFrames(2);
    EXPECT_FALSE(marker.activeSelf()) << "over the start menu, before PLAY";
    Vantor::UIEvents::OnPlayEvent.Raise();
    StepFrames(2);
    ASSERT_TRUE(marker.activeSelf()) << "in view too";
    EXPECT_EQ(height.text, "\u25B2 12 m");
    EXPECT_EQ(distance.text, "81 m");
    EXPECT_NEAR(at().x, 0.0f, 0.5f);
    EXPECT_GT(at().y, 0.0f) << "above the target, which is above the middle";
    EXPECT_LT(at().y, size.y * 0.5f);

    target->SetPosition({400, -30, 300});
    StepFrames(2);
    EXPECT_EQ(height.text, "\u25BC 30 m");
    EXPECT_NEAR(at().x, size.x * 0.5f - guide->margin, 0.5f) << "right edge";

    // A target dead astern gives no side to prefer, and the marker is expected at the bottom edge.
    target->SetPosition({0, 0, -120});
    StepFrames(2);
    EXPECT_EQ(distance.text, "120 m");
    EXPECT_EQ(height.text, "level");
    EXPECT_NEAR(at().y, -(size.y * 0.5f - guide->margin), 0.5f) << "bottom edge";
}

}  // namespace
