/*
 * Checks how an image's final opacity comes about: its own colour, the renderer alpha that fades
 * drive and the canvas groups above it multiply together. The group tests hang one leaf under two
 * nested groups and switch flags on each. The fade tests start a cross-fade, then step time and
 * read the renderer alpha on the way, because a timed fade on an active object moves with the
 * frames and not with the call. The last test covers the clamping of the fill amount.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/ui/UITestHelpers.h"

namespace {

using engine::CanvasGroup;
using engine::Color;

class CanvasGroupTest : public uitest::UITest {
protected:
    CanvasGroupTest() {
        outer = Panel("Outer", nullptr, {0, 0}, {400, 400});
        inner = Panel("Inner", outer, {0, 0}, {200, 200});
        image = ImageAt("Leaf", inner, {0, 0}, {50, 50});
        outerGroup = outer->AddComponent<CanvasGroup>();
        innerGroup = inner->AddComponent<CanvasGroup>();
        // The two alphas and their product, 0.2, all differ, so a result shows which groups took
        // part in it.
        outerGroup->SetAlpha(0.5f);
        innerGroup->SetAlpha(0.4f);
    }
    engine::GameObject* outer;
    engine::GameObject* inner;
    engine::Image* image;
    CanvasGroup* outerGroup;
    CanvasGroup* innerGroup;
};

TEST_F(CanvasGroupTest, AlphaMultipliesDownTheTree) {
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(image->gameObject()), 0.2f);
    EXPECT_FLOAT_EQ(outerGroup->effectiveAlpha(), 0.5f);

    image->color = Color(1, 1, 1, 0.5f);
    // Three factors meet here: colour alpha 0.5, renderer alpha 0.5 and group alpha 0.2 give 0.05,
    // while the colour field keeps its 0.5.
    image->SetCanvasRendererAlpha(0.5f);
    EXPECT_FLOAT_EQ(image->renderedColor().a, 0.05f);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);

    innerGroup->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(image->gameObject()), 0.4f);
    innerGroup->ignoreParentGroups = false;
    // A disabled group drops out of the product without cutting the chain, so the outer group's
    // 0.5 remains.
    innerGroup->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(image->gameObject()), 0.5f);
}

TEST_F(CanvasGroupTest, InteractableAndBlockingCombineWithAnd) {
    EXPECT_TRUE(CanvasGroup::InteractableAt(image->gameObject()));
    outerGroup->interactable = false;
    EXPECT_FALSE(CanvasGroup::InteractableAt(image->gameObject()));
    // The flag reaches down the tree, not up: the canvas is not under the outer group.
    EXPECT_TRUE(CanvasGroup::InteractableAt(canvas->gameObject()));
    innerGroup->ignoreParentGroups = true;
    EXPECT_TRUE(CanvasGroup::InteractableAt(image->gameObject()));
    innerGroup->ignoreParentGroups = false;

    // Blocking is judged apart from interactable, which is still false on the outer group here.
    // The inner group's flag does not change its parent's answer.
    innerGroup->blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::BlocksRaycastsAt(image->gameObject()));
    EXPECT_TRUE(outerGroup->effectiveBlocksRaycasts());
}

TEST_F(CanvasGroupTest, AlphaStaysWithinZeroAndOne) {
    outerGroup->SetAlpha(1.7f);
    EXPECT_EQ(outerGroup->alpha(), 1.0f);
    outerGroup->SetAlpha(-0.2f);
    EXPECT_EQ(outerGroup->alpha(), 0.0f);
}

class CrossFadeTest : public uitest::UITest {
protected:
    CrossFadeTest() {
        image = ImageAt("Logo", nullptr, {0, 0}, {100, 100});
        image->color = Color(0.2f, 0.4f, 0.6f, 0.8f);
    }
    engine::Image* image;
};

TEST_F(CrossFadeTest, AnimatesRenderedAlphaOverScaledTimeAndLeavesColour) {
    image->SetCanvasRendererAlpha(0.0f);
    // The alpha moves linearly, so 1.5 of the 3 seconds bring it from 0 to 0.5.
    image->CrossFadeAlpha(1.0f, 3.0f, false);
    EXPECT_EQ(image->canvasRenderedAlpha(), 0.0f);  // the first step comes with the next frame
    StepSeconds(1.5f);
    EXPECT_NEAR(image->canvasRenderedAlpha(), 0.5f, 1e-4f);
    StepSeconds(1.5f);
    EXPECT_EQ(image->canvasRenderedAlpha(), 1.0f);
    EXPECT_FALSE(image->IsCrossFadingAlpha());
    EXPECT_EQ(image->color, Color(0.2f, 0.4f, 0.6f, 0.8f));
    EXPECT_NEAR(image->renderedColor().a, 0.8f, 1e-6f);
}

TEST_F(CrossFadeTest, HoldsWhileTimeIsStoppedUnlessToldToIgnoreIt) {
    engine::Image* realTime = ImageAt("Overlay", nullptr, {0, 0}, {10, 10});
    StepFrames(1);
    engine::Time::SetTimeScale(0.0f);
    // Two equal fades differ only in the last argument: with the time scale at zero the first must
    // hold at 1 while the second runs to its end.
    image->CrossFadeAlpha(0.0f, 1.0f, false);
    realTime->CrossFadeAlpha(0.0f, 1.0f, true);
    StepSeconds(2.0f);
    EXPECT_EQ(image->canvasRenderedAlpha(), 1.0f);
    EXPECT_EQ(realTime->canvasRenderedAlpha(), 0.0f);

    engine::Time::SetTimeScale(0.5f);
    // The held fade goes on from 1; half of its one-second duration takes it to 0.5.
    StepSeconds(1.0f);  // half a second of game time
    EXPECT_NEAR(image->canvasRenderedAlpha(), 0.5f, 1e-4f);
}

TEST_F(CrossFadeTest, ANewFadeStartsFromWhereTheOldOneWas) {
    image->CrossFadeAlpha(0.0f, 1.0f, false);
    StepSeconds(0.5f);
    // The second fade starts at 0.5 and still takes its full second: after half of it the alpha is
    // 0.5 + 0.5 * 0.5 = 0.75.
    image->CrossFadeAlpha(1.0f, 1.0f, false);
    StepSeconds(0.5f);
    EXPECT_NEAR(image->canvasRenderedAlpha(), 0.75f, 1e-4f);
    StepSeconds(0.5f);
    EXPECT_EQ(image->canvasRenderedAlpha(), 1.0f);
}

TEST_F(CrossFadeTest, InactiveObjectOrZeroDurationSetsAtOnce) {
    image->CrossFadeAlpha(0.25f, 0.0f, false);
    EXPECT_EQ(image->canvasRenderedAlpha(), 0.25f);
    // An inactive object cannot wait for frames to carry the fade, so the target is set despite
    // the two seconds asked for.
    image->gameObject().SetActive(false);
    image->CrossFadeAlpha(0.75f, 2.0f, false);
    EXPECT_EQ(image->canvasRenderedAlpha(), 0.75f);
}

// Each pair holds the value that is set and the value expected back.
class FillAmountTest : public uitest::UITest,
                       public ::testing::WithParamInterface<std::pair<float, float>> {};

TEST_P(FillAmountTest, IsClampedToTheUnitRange) {
    engine::Image* gauge = ImageAt("Gauge", nullptr, {0, 0}, {64, 64});
    gauge->type = engine::Image::Type::Filled;
    gauge->SetFillAmount(GetParam().first);
    EXPECT_EQ(gauge->fillAmount(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Values, FillAmountTest,
                         ::testing::Values(std::pair{-0.5f, 0.0f}, std::pair{0.0f, 0.0f},
                                           std::pair{0.3f, 0.3f}, std::pair{1.0f, 1.0f},
                                           std::pair{1.7f, 1.0f}));

}  // namespace
