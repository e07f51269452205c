// Controls on a touch screen grow to a fingertip where their layout drew them smaller, about
// their pivot, and keep their designed size where it is big enough or the screen has no floor.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/ui/UITestHelpers.h"

namespace {

class TouchTargetTest : public uitest::UITest {};

TEST_F(TouchTargetTest, AControlGrowsToTheFloorAboutItsPivotAndBackWhenTheFloorGoes) {
    // A 40 x 30 button held by its bottom-left corner, a 200 x 100 one, and a row stretched
    // across its parent 10 units high.
    engine::Button* small = ButtonAt("Small", nullptr, {100, 100}, {40, 30});
    engine::Button* big = ButtonAt("Big", nullptr, {400, 100}, {200, 100});
    engine::GameObject* strip = Panel("Strip", nullptr, {0, 300}, {500, 10});
    engine::Button* row = ButtonAt("Row", strip, {0, 0}, {0, 10});
    engine::RectTransform& rowRect = *row->GetComponent<engine::RectTransform>();
    rowRect.SetAnchorMax({1, 0});
    rowRect.SetSizeDelta({0, 10});
    StepFrames(1);
    EXPECT_EQ(small->GetComponent<engine::RectTransform>()->screenRect().width, 40.0f)
        << "no floor: as laid out";

    ui().SetReadableMinimums(60.0f, 0.0f);
    StepFrames(1);
    const engine::Rect grown = small->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(grown.width, 60.0f);
    EXPECT_FLOAT_EQ(grown.height, 60.0f);
    EXPECT_FLOAT_EQ(grown.x, 100.0f) << "grown away from its pivot corner";
    EXPECT_FLOAT_EQ(grown.y, 100.0f);
    EXPECT_EQ(big->GetComponent<engine::RectTransform>()->screenRect().size(), engine::Vector2(200, 100));
    const engine::Rect rowScreen = rowRect.screenRect();
    EXPECT_FLOAT_EQ(rowScreen.width, 500.0f) << "a stretched axis keeps its span";
    EXPECT_FLOAT_EQ(rowScreen.height, 60.0f);

    // A screen of twice the pixels draws a canvas unit as two: the floor in pixels is fewer units.
    ui().SetScreenSize(2560, 1440);
    ui().SetReadableMinimums(100.0f, 0.0f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(small->GetComponent<engine::RectTransform>()->sizeDelta().x, 50.0f);
    EXPECT_FLOAT_EQ(small->GetComponent<engine::RectTransform>()->sizeDelta().y, 50.0f);

    ui().SetReadableMinimums(0.0f, 0.0f);
    StepFrames(1);
    EXPECT_EQ(small->GetComponent<engine::RectTransform>()->sizeDelta(), engine::Vector2(40, 30));
}

TEST_F(TouchTargetTest, TheTextFloorRaisesOnlyWhatIsSmaller) {
    EXPECT_FLOAT_EQ(ui().ShownFontSize(20.0f, 2.0f), 20.0f) << "no floor";
    ui().SetReadableMinimums(0.0f, 32.0f);
    EXPECT_FLOAT_EQ(ui().ShownFontSize(10.0f, 2.0f), 16.0f);
    EXPECT_FLOAT_EQ(ui().ShownFontSize(20.0f, 2.0f), 20.0f);
}

}  // namespace
