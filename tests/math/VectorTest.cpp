/*
 * Checks vector arithmetic against results worked out by hand, mainly for Vector3, with spot
 * checks that Vector2 and Vector4 keep the same rules. The tests share no state, so their order
 * does not matter. Edge inputs such as zero vectors, opposite directions and factors outside 0 to
 * 1 have fixed results here, and code that relies on those results breaks if they change.
 */
#include <gtest/gtest.h>

#include "tests/math/MathTestHelpers.h"

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

// The cutoff is a length of 1e-5, and the boundary itself counts as zero: 1e-5 gives the zero
// vector, while 1.1e-5 already gives a full unit vector.
TEST(Vector3, NormalisingTinyVectorsGivesZero) {
    struct Case {
        Vector3 v, expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},       {{1e-5f, 0, 0}, {0, 0, 0}}, {{0, -0.5e-5f, 0}, {0, 0, 0}},
        {{0, 0, 1.1e-5f}, {0, 0, 1}}, {{2e-5f, 0, 0}, {1, 0, 0}}, {{3, 4, 0}, {0.6f, 0.8f, 0}},
        {{0, -2, 0}, {0, -1, 0}},
    };
    for (const auto& c : cases) {
        // The returning, static and in-place forms must agree for each case, on both sides of the
        // cutoff.
        EXPECT_VEC_EQ(c.v.normalized(), c.expected);
        EXPECT_VEC_EQ(Vector3::Normalize(c.v), c.expected);
        Vector3 inPlace = c.v;
        inPlace.Normalize();
        EXPECT_VEC_EQ(inPlace, c.expected);
    }
    EXPECT_FLOAT_EQ(Vector2(1e-5f, 0).normalized().x, 0.0f);
    EXPECT_FLOAT_EQ(Vector2(0, 1.1e-5f).normalized().y, 1.0f);
    EXPECT_FLOAT_EQ(Vector4(1e-5f, 0, 0, 0).normalized().x, 0.0f);
}

TEST(Vector3, LerpClampsAndUnclampedExtrapolates) {
    Vector3 a{1, 2, 3}, b{3, 6, -1};
    EXPECT_VEC_EQ(Vector3::Lerp(a, b, -1), a);
    EXPECT_VEC_EQ(Vector3::Lerp(a, b, 2), b);
    EXPECT_VEC_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(2, 4, 1));
    // Unclamped, a factor of 2 goes one whole step past b: 1 + 2 * 2 = 5, 2 + 2 * 4 = 10, 3 + 2 *
    // -4 = -5.
    EXPECT_VEC_EQ(Vector3::LerpUnclamped(a, b, 2), Vector3(5, 10, -5));
    EXPECT_FLOAT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 3).y, 4);
}

// The three axis products form a cycle, so a swapped operand order or a flipped sign fails at
// least one of them. The last case works out as 2*6 - 3*5 = -3, 3*4 - 1*6 = 6 and 1*5 - 2*4 = -3.
TEST(Vector3, CrossFollowsLeftHandedAxes) {
    EXPECT_VEC_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_VEC_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_VEC_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_VEC_EQ(Vector3::Cross({1, 2, 3}, {4, 5, 6}), Vector3(-3, 6, -3));
}

TEST(Vector3, AnglesAndProjections) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::right()), 90);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 1, 0}), 45, 1e-4f);
    // A zero vector has no direction, so its angle is defined as 0 instead of becoming NaN.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::zero(), Vector3::right()), 0);
    EXPECT_NEAR(Vector3::Angle(Vector3::up(), Vector3::down()), 180, 1e-4f);
    // Positive about up turns forward to the right, matching the rotation sense of quaternions.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90);
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::right(), Vector2::down()), 90);

    // The target need not have unit length: the dot product 8 over the squared length 4 gives 2,
    // and 2 * (0, 2, 0) is (0, 4, 0).
    EXPECT_VEC_EQ(Vector3::Project({3, 4, 5}, {0, 2, 0}), Vector3(0, 4, 0));
    EXPECT_VEC_EQ(Vector3::Project({3, 4, 5}, Vector3::zero()), Vector3::zero());
    EXPECT_VEC_EQ(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::up()), Vector3(3, 0, 5));
    EXPECT_VEC_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up()), Vector3(1, 1, 0));
    EXPECT_VEC_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
    EXPECT_VEC_EQ(Vector3::ClampMagnitude({0, 10, 0}, 2), Vector3(0, 2, 0));
    EXPECT_VEC_EQ(Vector3::ClampMagnitude({0, 1, 0}, 2), Vector3(0, 1, 0));
    EXPECT_VEC_EQ(Vector3::Min({1, 5, 3}, {2, 4, 3}), Vector3(1, 4, 3));
    EXPECT_VEC_EQ(Vector3::Max({1, 5, 3}, {2, 4, 3}), Vector3(2, 5, 3));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5);
}

TEST(Vector3, MoveTowardsStopsAtTarget) {
    EXPECT_VEC_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 3), Vector3(0, 0, 3));
    EXPECT_VEC_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 30), Vector3(0, 0, 10));
    // Start and target coincide here, so the step must not divide by their zero distance.
    EXPECT_VEC_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 1), Vector3(1, 1, 1));
    // The distance is 5, so a step of 2.5 covers half the way.
    Vector2 m = Vector2::MoveTowards({0, 0}, {3, 4}, 2.5f);
    EXPECT_FLOAT_EQ(m.x, 1.5f);
    EXPECT_FLOAT_EQ(m.y, 2.0f);
}

TEST(Vector3, SlerpFollowsTheArcAndLerpsLength) {
    EXPECT_VEC_EQ(Vector3::Slerp(Vector3::right(), Vector3::forward(), 0.5f), Vector3(1, 0, 1).normalized());
    EXPECT_VEC_EQ(Vector3::Slerp(Vector3::right(), Vector3::forward(), 2), Vector3::forward());
    // Direction and length are blended separately: halfway between lengths 2 and 4 is 3, at 45
    // degrees. A straight lerp would give (1, 0, 2) instead.
    Vector3 mid = Vector3::Slerp(Vector3::right() * 2, Vector3::forward() * 4, 0.5f);
    EXPECT_NEAR(mid.magnitude(), 3, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(mid, Vector3::right()), 45, 1e-3f);
    // Opposite vectors do not define one plane to turn in, so only the length and the right angle
    // are checked, not a particular direction.
    Vector3 opposite = Vector3::Slerp(Vector3::right(), Vector3::left(), 0.5f);
    EXPECT_NEAR(opposite.magnitude(), 1, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(opposite, Vector3::right()), 0, 1e-5f);
}

TEST(Vector3, IndexingAndOperators) {
    Vector3 v{1, 2, 3};
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[2], 3);
    v[1] = 7;
    EXPECT_EQ(v.y, 7);
    EXPECT_EQ(2.0f * Vector3(1, 2, 3), Vector3(2, 4, 6));
    EXPECT_EQ(-Vector3(1, 2, 3) + Vector3(1, 2, 3), Vector3::zero());
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 4).xyz(), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(Vector4::Dot({1, 2, 3, 4}, {1, 1, 1, 1}), 10);
}

TEST(Vector3, SmoothDampReachesTargetWithoutOvershoot) {
    Vector3 pos, vel;
    Vector3 target{3, 0, 4};
    // 300 steps of 0.02 s make 6 s, thirty times the smoothing time of 0.2 s. The same vel goes
    // into each call because it carries the motion from step to step.
    for (int i = 0; i < 300; ++i) {
        pos = Vector3::SmoothDamp(pos, target, vel, 0.2f, engine::Mathf::Infinity, 0.02f);
        // The dot product is negative short of the target, zero at it and positive beyond it, so a
        // positive result above the rounding margin means overshoot.
        ASSERT_LE(Vector3::Dot(pos - target, target), 1e-4f);
    }
    EXPECT_VEC_NEAR(pos, target, 1e-3f);
}

}  // namespace
