/*
 * Exercises the slider through its setters and through pointer events sent by the UI system. The
 * fixture builds a 200 by 20 slider with a maximum of 10 and a fill child, and the tests compare
 * its value, the fill's anchors or fill amount, and the notifications gathered in a list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "tests/ui/UITestHelpers.h"

namespace {

class SliderTest : public uitest::UITest {
protected:
    // The zero size delta leaves the fill's extent to its anchors alone, so the tests can read the
    // shown value from them. The listener is added last, so nothing from the setup lands in the
    // list.
    SliderTest() {
        engine::GameObject* o = Panel("Volume", nullptr, {100, 100}, {200, 20});
        o->AddComponent<engine::Image>();
        slider = o->AddComponent<engine::Slider>();
        engine::RectTransform& fill = engine::RectTransform::GetOrAdd(*NewObject("Fill", o));
        fill.SetSizeDelta({0, 0});
        fill.SetAnchorMin({0, 0});
        fill.SetAnchorMax({1, 1});
        fillRect = &fill;
        slider->SetFillRect(fillRect);
        slider->SetMaxValue(10.0f);
        slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    }
    engine::Slider* slider;
    engine::RectTransform* fillRect;
    std::vector<float> heard;
};

// 12 is heard as 10, -3 as 0, and the shrunken maximum turns 7.5 into 5. The silent 7.5 must be
// missing from the list.
TEST_F(SliderTest, ValueIsClampedAndEachChangeIsHeardOnce) {
    slider->SetValue(12.0f);
    EXPECT_EQ(slider->value(), 10.0f);
    slider->SetValue(15.0f);  // still 10: nothing to tell
    slider->SetValue(-3.0f);
    EXPECT_EQ(slider->value(), 0.0f);
    slider->SetValueWithoutNotify(7.5f);
    EXPECT_EQ(slider->value(), 7.5f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.75f);
    EXPECT_FLOAT_EQ(fillRect->anchorMax().x, 0.75f);
    slider->SetMaxValue(5.0f);  // the range shrinks under the value
    EXPECT_EQ(slider->value(), 5.0f);
    EXPECT_EQ(heard, (std::vector<float>{10.0f, 0.0f, 5.0f}));
}

// Turning whole numbers on rounds the current 3.4 to 3 and notifies at once. 3.2 then rounds to
// the same 3 and goes unheard, while 3.6 gives 4.
TEST_F(SliderTest, WholeNumbersRoundTheValue) {
    slider->SetValue(3.4f);
    slider->SetWholeNumbers(true);
    EXPECT_EQ(slider->value(), 3.0f);
    slider->SetValue(3.2f);
    slider->SetValue(3.6f);
    EXPECT_EQ(slider->value(), 4.0f);
    EXPECT_EQ(heard, (std::vector<float>{3.4f, 3.0f, 4.0f}));
}

// The slider spans x 100 to 300, so x 150 is a quarter of the way, 2.5 of 10, and x 252 is 0.76,
// or 7.6.
TEST_F(SliderTest, PressAndDragSetTheValueAlongTheDirection) {
    ui().PointerDown(0, {150, 110});
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    ui().PointerMove(0, {252, 110});  // drags from the first pixel, without a threshold
    EXPECT_FLOAT_EQ(slider->value(), 7.6f);
    ui().PointerMove(0, {500, 400});  // far outside: pinned at the end
    EXPECT_EQ(slider->value(), 10.0f);
    ui().PointerUp(0, {500, 400});

    // Right to left, the same press at 150 counts from the right edge: 1 - 0.25 gives 7.5, and the
    // fill now hangs from the right with its left anchor moving.
    slider->SetDirection(engine::Slider::Direction::RightToLeft);
    ui().PointerDown(0, {150, 110});
    ui().PointerUp(0, {150, 110});
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    EXPECT_FLOAT_EQ(fillRect->anchorMin().x, 0.25f);
    EXPECT_EQ(fillRect->anchorMax().x, 1.0f);

    // If the disabled slider answered, a press one pixel inside the right edge would drop the
    // value close to 0.
    slider->SetInteractable(false);
    ui().PointerDown(0, {300 - 1, 110});
    ui().PointerUp(0, {300 - 1, 110});
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
}

// With a filled image on the fill rect the value goes to the fill amount, and the anchors stay at
// full width. The image is added after SetFillRect, so the slider must notice it later.
TEST_F(SliderTest, FilledImageShowsTheValueByItsFillAmount) {
    engine::Image* fillImage = fillRect->gameObject().AddComponent<engine::Image>();
    fillImage->type = engine::Image::Type::Filled;
    fillImage->fillMethod = engine::Image::FillMethod::Horizontal;
    slider->SetValue(4.0f);
    EXPECT_FLOAT_EQ(fillImage->fillAmount(), 0.4f);
    EXPECT_EQ(fillRect->anchorMax().x, 1.0f);
}

}  // namespace
