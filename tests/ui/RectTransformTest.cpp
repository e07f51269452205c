#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "tests/ui/UITestHelpers.h"

namespace {

using engine::Rect;
using engine::Vector2;

struct LayoutCase {
    const char* label;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect localRect;
    Vector2 worldMin, worldMax;  // screen pixels on the 1280x720 canvas
};

class RectLayoutTest : public uitest::UITest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, RectAndCornersFollowAnchorsAndPivot) {
    const LayoutCase& c = GetParam();
    for (const bool atOnce : {false, true}) {
        SCOPED_TRACE(atOnce ? "all values at once" : "one setter each");
        engine::GameObject* box = NewObject("Box", &canvas->gameObject());
        engine::RectTransform& rt = engine::RectTransform::GetOrAdd(*box);
        // A badge in the top-right corner, there before the box takes its place, must follow it.
        engine::RectTransform& badge = engine::RectTransform::GetOrAdd(*NewObject("Badge", box));
        badge.SetLayout({1, 1}, {1, 1}, {1, 1}, {10, 10}, {0, 0});
        if (atOnce) {
            rt.SetLayout(c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchoredPosition);
        } else {
            rt.SetAnchorMin(c.anchorMin);
            rt.SetAnchorMax(c.anchorMax);
            rt.SetPivot(c.pivot);
            rt.SetSizeDelta(c.sizeDelta);
            rt.SetAnchoredPosition(c.anchoredPosition);
        }

        const Rect r = rt.rect();
        EXPECT_FLOAT_EQ(r.x, c.localRect.x);
        EXPECT_FLOAT_EQ(r.y, c.localRect.y);
        EXPECT_FLOAT_EQ(r.width, c.localRect.width);
        EXPECT_FLOAT_EQ(r.height, c.localRect.height);
        const auto corners = rt.GetWorldCorners();
        EXPECT_NEAR(corners[0].x, c.worldMin.x, 1e-3f);
        EXPECT_NEAR(corners[0].y, c.worldMin.y, 1e-3f);
        EXPECT_NEAR(corners[1].x, c.worldMin.x, 1e-3f);
        EXPECT_NEAR(corners[1].y, c.worldMax.y, 1e-3f);
        EXPECT_NEAR(corners[2].x, c.worldMax.x, 1e-3f);
        EXPECT_NEAR(corners[2].y, c.worldMax.y, 1e-3f);
        EXPECT_NEAR(corners[3].x, c.worldMax.x, 1e-3f);
        EXPECT_NEAR(corners[3].y, c.worldMin.y, 1e-3f);
        // The badge's pivot is its top-right corner, read through the Transform as game code
        // does: no later layout pass has run.
        EXPECT_NEAR(badge.transform().position().x, c.worldMax.x, 1e-3f);
        EXPECT_NEAR(badge.transform().position().y, c.worldMax.y, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"centred",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {100, 50},
                   {-50, -25, 100, 50},
                   {590, 335},
                   {690, 385}},
        LayoutCase{
            "bottomLeft", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0, 100, 50}, {10, 20}, {110, 70}},
        LayoutCase{"topRightInset",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-10, -10},
                   {200, 100},
                   {-200, -100, 200, 100},
                   {1070, 610},
                   {1270, 710}},
        LayoutCase{"stretchedWithMargins",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-20, -40},
                   {-630, -340, 1260, 680},
                   {10, 20},
                   {1270, 700}},
        LayoutCase{"bottomStrip",
                   {0, 0},
                   {1, 0},
                   {0.5f, 0},
                   {0, 5},
                   {0, 60},
                   {-640, 0, 1280, 60},
                   {0, 5},
                   {1280, 65}},
        LayoutCase{"middleHalfTopPivot",
                   {0.25f, 0.5f},
                   {0.75f, 0.5f},
                   {0, 1},
                   {0, 0},
                   {0, 30},
                   {0, -30, 640, 30},
                   {320, 330},
                   {960, 360}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.label); });

using RectTransformTest = uitest::UITest;

TEST_F(RectTransformTest, NestedRectanglesScaleWithTheCanvas) {
    ui().SetScreenSize(2560, 1440);  // twice the reference: every canvas unit is two pixels
    engine::GameObject* panel = Panel("Panel", nullptr, {10, 20}, {100, 50});
    engine::RectTransform& corner = engine::RectTransform::GetOrAdd(*NewObject("Corner", panel));
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({20, 10});

    const Rect outer = panel->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_EQ(outer, Rect(20, 40, 200, 100));
    const Rect inner = corner.screenRect();
    EXPECT_NEAR(inner.x, 180, 1e-3f);
    EXPECT_NEAR(inner.y, 120, 1e-3f);
    EXPECT_NEAR(inner.xMax(), 220, 1e-3f);
    EXPECT_NEAR(inner.yMax(), 140, 1e-3f);
}

TEST_F(RectTransformTest, ParentResizeMovesAnchoredChildren) {
    engine::GameObject* panel = Panel("Panel", nullptr, {0, 0}, {400, 200});
    engine::RectTransform& badge = engine::RectTransform::GetOrAdd(*NewObject("Badge", panel));
    badge.SetAnchorMin({1, 0});
    badge.SetAnchorMax({1, 0});
    badge.SetPivot({1, 0});
    badge.SetSizeDelta({40, 40});

    panel->GetComponent<engine::RectTransform>()->SetSizeDelta({600, 200});
    // Read through the Transform, which game code uses: the child moved with its anchor at once.
    EXPECT_NEAR(badge.transform().position().x, 600, 1e-3f);
    EXPECT_EQ(badge.anchoredPosition(), Vector2(0, 0));

    ui().SetScreenSize(1920, 1080);
    EXPECT_NEAR(badge.screenRect().xMax(), 900, 1e-3f);
}

TEST_F(RectTransformTest, MovingTheTransformDirectlyBecomesTheAnchoredPosition) {
    engine::GameObject* base = Panel("Base", nullptr, {100, 100}, {200, 200});
    base->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});  // now spans (0, 0)-(200, 200)
    engine::RectTransform& knob = engine::RectTransform::GetOrAdd(*NewObject("Knob", base));
    knob.SetSizeDelta({40, 40});  // centred in the base

    knob.transform().SetLocalPosition({50, 0, 0});
    EXPECT_EQ(knob.anchoredPosition(), Vector2(50, 0));
    EXPECT_NEAR(knob.screenRect().center().x, 150, 1e-3f);

    // A layout pass afterwards keeps the moved knob where it was put.
    StepFrames(1);
    EXPECT_NEAR(knob.screenRect().center().x, 150, 1e-3f);

    // Screen positions go in through the world pose, as for a base that jumps under a finger.
    base->transform().SetPosition({700, 300, 0});
    EXPECT_EQ(base->GetComponent<engine::RectTransform>()->screenRect(), Rect(600, 200, 200, 200));
    EXPECT_EQ(base->GetComponent<engine::RectTransform>()->anchoredPosition(), Vector2(700, 300));
    EXPECT_NEAR(knob.screenRect().center().x, 750, 1e-3f);
}

TEST_F(RectTransformTest, OffsetsEditTheEdgesOfAStretchedRectangle) {
    engine::RectTransform& rt = engine::RectTransform::GetOrAdd(*NewObject("Fill", &canvas->gameObject()));
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    rt.SetSizeDelta({0, 0});
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    EXPECT_EQ(rt.screenRect(), Rect(10, 20, 1240, 660));
    EXPECT_EQ(rt.offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt.offsetMax(), Vector2(-30, -40));
}

TEST_F(RectTransformTest, ContainsScreenPointFollowsRotationScaleAndSharedEdges) {
    engine::RectTransform& rt = Place(*NewObject("Box", &canvas->gameObject()), {10, 20}, {100, 50});
    EXPECT_TRUE(rt.ContainsScreenPoint({10, 20}));
    EXPECT_TRUE(rt.ContainsScreenPoint({60, 45}));
    EXPECT_FALSE(rt.ContainsScreenPoint({110, 40}));  // the far edge belongs to the neighbour
    EXPECT_FALSE(rt.ContainsScreenPoint({60, 71}));

    engine::RectTransform& bar = engine::RectTransform::GetOrAdd(*NewObject("Bar", &canvas->gameObject()));
    bar.SetSizeDelta({200, 20});  // centred at (640, 360)
    EXPECT_TRUE(bar.ContainsScreenPoint({730, 360}));
    bar.transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(bar.ContainsScreenPoint({730, 360}));
    EXPECT_TRUE(bar.ContainsScreenPoint({640, 445}));

    bar.transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(bar.ContainsScreenPoint({640, 360}));
}

struct ScaleCase {
    const char* label;
    int width, height;
    float match;
    engine::Canvas::ScaleMode mode;
    float expected;
};

class CanvasScaleTest : public uitest::UITest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, ScaleFactorAndCanvasSize) {
    const ScaleCase& c = GetParam();
    canvas->referenceResolution = {1280, 720};
    canvas->matchWidthOrHeight = c.match;
    canvas->scaleMode = c.mode;
    canvas->constantScaleFactor = 1.25f;
    ui().SetScreenSize(c.width, c.height);

    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-5f);
    const Rect r = canvas->rectTransform().rect();
    EXPECT_NEAR(r.width, c.width / c.expected, 1e-2f);
    EXPECT_NEAR(r.height, c.height / c.expected, 1e-2f);
    // Whatever the scale, the canvas covers the screen.
    EXPECT_NEAR(canvas->rectTransform().screenRect().xMax(), static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(canvas->rectTransform().screenRect().yMax(), static_cast<float>(c.height), 1e-2f);
}

constexpr auto kScreen = engine::Canvas::ScaleMode::ScaleWithScreenSize;
constexpr auto kPixels = engine::Canvas::ScaleMode::ConstantPixelSize;

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    ::testing::Values(ScaleCase{"reference", 1280, 720, 0.0f, kScreen, 1.0f},
                      ScaleCase{"fullHd", 1920, 1080, 0.0f, kScreen, 1.5f},
                      ScaleCase{"wideMatchWidth", 2560, 720, 0.0f, kScreen, 2.0f},
                      ScaleCase{"wideMatchHeight", 2560, 720, 1.0f, kScreen, 1.0f},
                      ScaleCase{"wideHalfway", 2560, 720, 0.5f, kScreen, std::sqrt(2.0f)},
                      ScaleCase{"narrowHalfway", 640, 720, 0.5f, kScreen, std::sqrt(0.5f)},
                      ScaleCase{"constant", 1920, 1080, 0.0f, kPixels, 1.25f}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.label); });

// Widgets held to the screen's corners land inside the safe area, however the insets fall
// (a notch on either side in landscape, a home bar below), and go back out when they clear.
struct SafeAreaCase {
    const char* label;
    float left, right, top, bottom;
    Rect safe;  // screen pixels of the 1280x720 screen
};

class SafeAreaTest : public uitest::UITest, public ::testing::WithParamInterface<SafeAreaCase> {};

TEST_P(SafeAreaTest, CornerWidgetsStayInsideTheSafeArea) {
    const SafeAreaCase& c = GetParam();
    std::vector<engine::RectTransform*> corners;
    for (const Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)}) {
        engine::RectTransform& rt =
            engine::RectTransform::GetOrAdd(*NewObject("Corner", &canvas->gameObject()));
        rt.SetAnchorMin(corner);
        rt.SetAnchorMax(corner);
        rt.SetPivot(corner);
        rt.SetSizeDelta({40, 40});
        corners.push_back(&rt);
    }
    ui().SetSafeAreaInsets(c.left, c.right, c.top, c.bottom);
    const Rect safe = ui().safeArea();
    EXPECT_NEAR(safe.x, c.safe.x, 1e-3f);
    EXPECT_NEAR(safe.y, c.safe.y, 1e-3f);
    EXPECT_NEAR(safe.width, c.safe.width, 1e-3f);
    EXPECT_NEAR(safe.height, c.safe.height, 1e-3f);
    // Each widget touches its corner of the safe area.
    const Rect lowLeft = corners[0]->screenRect(), highRight = corners[3]->screenRect();
    EXPECT_NEAR(lowLeft.x, c.safe.x, 0.01f);
    EXPECT_NEAR(lowLeft.y, c.safe.y, 0.01f);
    EXPECT_NEAR(highRight.xMax(), c.safe.xMax(), 0.01f);
    EXPECT_NEAR(highRight.yMax(), c.safe.yMax(), 0.01f);
    for (engine::RectTransform* rt : corners) {
        const Rect r = rt->screenRect();
        EXPECT_GE(r.x, safe.x - 0.01f);
        EXPECT_GE(r.y, safe.y - 0.01f);
        EXPECT_LE(r.xMax(), safe.xMax() + 0.01f);
        EXPECT_LE(r.yMax(), safe.yMax() + 0.01f);
    }
    ui().SetSafeAreaInsets(0, 0, 0, 0);
    EXPECT_NEAR(corners[3]->screenRect().xMax(), 1280, 0.01f);
    EXPECT_NEAR(corners[0]->screenRect().y, 0, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Insets, SafeAreaTest,
    ::testing::Values(SafeAreaCase{"None", 0, 0, 0, 0, {0, 0, 1280, 720}},
                      SafeAreaCase{"NotchLeftHomeBar", 96, 0, 0, 42, {96, 42, 1184, 678}},
                      SafeAreaCase{"BothSides", 96, 96, 0, 42, {96, 42, 1088, 678}},
                      SafeAreaCase{"Top", 0, 0, 80, 0, {0, 0, 1280, 640}},
                      // Nonsense from a page still settling: negative and non-numbers count as
                      // none, and insets wider than the screen leave a pixel.
                      SafeAreaCase{"Negative", -30, std::nanf(""), 0, 0, {0, 0, 1280, 720}},
                      SafeAreaCase{"WiderThanTheScreen", 2000, 50, 0, 0, {1279, 0, 1, 720}}),
    [](const ::testing::TestParamInfo<SafeAreaCase>& info) { return std::string(info.param.label); });

}  // namespace

namespace {

// The frame's layout runs only when something it reads changed. Each case changes one such thing
// out of sight of the rectangles' setters, and the next frame must still lay out for it; read
// through the Transform, since the rectangle's own getters would lay out on their own.
enum class UnseenChange { CanvasSettings, Reparented, RectangleAdded };

class LayoutSkipTest : public uitest::UITest, public ::testing::WithParamInterface<UnseenChange> {};

TEST_P(LayoutSkipTest, AFrameLaysOutWhatChangedOutOfSight) {
    engine::GameObject* panel = Panel("Panel", nullptr, {0, 0}, {400, 200});
    engine::GameObject* badge = NewObject("Badge", panel);
    engine::RectTransform& rt = engine::RectTransform::GetOrAdd(*badge);
    rt.SetAnchorMin({1, 0});
    rt.SetAnchorMax({1, 0});
    rt.SetPivot({1, 0});
    rt.SetSizeDelta({40, 40});
    StepFrames(2);

    // A frame with no change writes no position: the transforms keep their pose's version.
    const uint64_t version = badge->transform().worldVersion();
    StepFrames(2);
    EXPECT_EQ(badge->transform().worldVersion(), version);

    float expected = 0.0f;  // the world x of the badge's bottom-right corner
    switch (GetParam()) {
        case UnseenChange::CanvasSettings:
            // Half the reference width: the canvas scales by two, the panel's right edge at 800 px.
            canvas->referenceResolution = {640.0f, 360.0f};
            expected = 800.0f;
            break;
        case UnseenChange::Reparented: {
            engine::GameObject* wide = Panel("Wide", nullptr, {0, 300}, {900, 100});
            badge->transform().SetParent(&wide->transform(), false);
            expected = 900.0f;
            break;
        }
        case UnseenChange::RectangleAdded: {
            // Under a plain object the badge lies outside the layout; a rectangle added to that
            // object (inactive, so it never wakes) brings it back in: the default 100-unit box
            // centred in the panel, right edge at 250.
            engine::GameObject* box = NewObject("Box", panel);
            box->SetActive(false);
            badge->transform().SetParent(&box->transform(), false);
            ui().InputUpdate();
            box->AddComponent<engine::RectTransform>();
            expected = 250.0f;
            break;
        }
    }
    StepFrames(1);
    EXPECT_NEAR(badge->transform().position().x, expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Changes, LayoutSkipTest,
                         ::testing::Values(UnseenChange::CanvasSettings, UnseenChange::Reparented,
                                           UnseenChange::RectangleAdded),
                         [](const ::testing::TestParamInfo<UnseenChange>& info) {
                             switch (info.param) {
                                 case UnseenChange::CanvasSettings:
                                     return std::string("canvasSettings");
                                 case UnseenChange::Reparented:
                                     return std::string("reparented");
                                 default:
                                     return std::string("rectangleAdded");
                             }
                         });

}  // namespace
