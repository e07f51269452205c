/*
 * Checks the scalar math helpers against small tables of hand-worked results. The cases
 * concentrate on the edges: fractions outside [0, 1], equal ends, steps longer than the distance
 * left, and angles that cross the 0/360 seam.
 */
#include <gtest/gtest.h>

#include "platform/math/Mathf.h"

using engine::Mathf;

namespace {

// Shared by several tables, so t changes meaning: a fraction for the interpolations, the value to
// locate for InverseLerp, and the largest step for MoveTowards.
struct Case3 {
    float a, b, t, expected;
};

TEST(Mathf, LerpClampsItsFraction) {
    const Case3 cases[] = {{0, 10, -0.5f, 0}, {0, 10, 0, 0},     {0, 10, 0.25f, 2.5f},
                           {0, 10, 1, 10},    {0, 10, 1.5f, 10}, {10, -10, 0.75f, -5}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.expected) << "t=" << c.t;
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, -0.5f), -5);
}

TEST(Mathf, InverseLerpIsClampedAndZeroForEqualEnds) {
    // Equal ends give 0 whatever the value, where the plain formula would divide by zero. Reversed
    // ends work too: (2.5 - 10) / (0 - 10) = 0.75.
    const Case3 cases[] = {{2, 2, 5, 0},   {2, 2, 2, 0},         {0, 10, 5, 0.5f}, {0, 10, -5, 0},
                           {0, 10, 15, 1}, {10, 0, 2.5f, 0.75f}, {-4, 4, 0, 0.5f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.t), c.expected) << c.a << " " << c.b << " " << c.t;
}

TEST(Mathf, SmoothStepIsHermiteWithClampedFraction) {
    // The curve is t * t * (3 - 2t). At 0.75 that is 0.84375, and between 10 and 20 it gives
    // 18.4375.
    const Case3 cases[] = {{0, 1, 0.5f, 0.5f}, {0, 1, 0.25f, 0.15625f},   {0, 10, -1, 0},
                           {0, 10, 2, 10},     {10, 20, 0.75f, 18.4375f}, {0, 1, 1, 1}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Mathf::SmoothStep(c.a, c.b, c.t), c.expected) << "t=" << c.t;
}

TEST(Mathf, MoveTowardsStepsWithoutOvershoot) {
    const Case3 cases[] = {
        {0, 10, 3, 3}, {0, 10, 20, 10}, {5, -5, 2, 3}, {1, 1, 0, 1}, {-2, -1, 0.25f, -1.75f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.a, c.b, c.t), c.expected);
}

TEST(Mathf, DeltaAngleIsShortestSignedDifference) {
    struct Case {
        float current, target, expected;
    };
    // Results lie in (-180, 180]: exactly half a turn stays positive, while 190 becomes -170.
    const Case cases[] = {{10, 350, -20}, {350, 10, 20},  {0, 180, 180}, {0, 190, -170},
                          {720, 30, 30},  {0, -190, 170}, {45, 45, 0},   {-90, 90, 180}};
    for (const auto& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f)
            << c.current << " -> " << c.target;
    // Interpolation doesn't wrap its result: 350 + 20 * 0.5 is 360 and not 0. A step that reaches
    // the target, as in the last check, returns the target as given, 10 and not 370.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10, 1e-4f);
}

TEST(Mathf, ScalarHelpers) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 0.0f, 2.0f), 2.0f);
    EXPECT_EQ(Mathf::Clamp(-3, 0, 2), 0);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(-0.2f), 0.0f);
    // Unlike fmod, the result is not negative for a negative input.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1, 3), 1);
    // Halves round to the even neighbour, so 2.5 goes down and 3.5 goes up.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_FLOAT_EQ(90 * Mathf::Deg2Rad, Mathf::PI / 2);
}

TEST(Mathf, SmoothDampApproachesWithoutOvershoot) {
    // The velocity is passed by reference and carries the motion from one call to the next; it
    // must not be reset within a run.
    float value = 0, velocity = 0, previous = 0;
    for (int i = 0; i < 300; ++i) {
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 0.02f);
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10, 1e-3f);

    // The speed limit caps how far one step can go.
    velocity = 0;
    // Ten steps of 0.1 at a top speed of 5 can cover at most 5 of the 100 units.
    float limited = 0;
    for (int i = 0; i < 10; ++i) limited = Mathf::SmoothDamp(limited, 100, velocity, 0.1f, 5, 0.1f);
    EXPECT_LE(limited, 5.0f + 1e-3f);
}

}  // namespace
