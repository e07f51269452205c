/*
 * Pins down the rotation conventions (turning direction, order of composition, Euler order) and
 * the behaviour of the builders and interpolators at awkward inputs. Most results are judged by
 * where they move vectors, because q and -q are the same rotation and Euler angles are not unique.
 * The early tests fix the axis-angle and product conventions, and later ones use those two to
 * build their expected values.
 */
#include <gtest/gtest.h>

#include "tests/math/MathTestHelpers.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// With +y up and +z forward, +x is right; the expected turns in this file depend on that
// arrangement.
const Vector3 kForward = Vector3::forward(), kBack = Vector3::back(), kUp = Vector3::up(),
              kDown = Vector3::down(), kRight = Vector3::right(), kLeft = Vector3::left();

TEST(Quaternion, PositiveAnglesTurnClockwiseSeenFromTheAxisTip) {
    struct Case {
        float degrees;
        Vector3 axis, v, expected;
    };
    // About up, forward goes to right and right goes to back. The axis need not have unit length:
    // kUp * 5 gives the same turn as kUp.
    const Case cases[] = {
        {90, kUp, kForward, kRight},     {90, kUp, kRight, kBack},
        {-90, kUp, kForward, kLeft},     {90, kRight, kForward, kDown},
        {90, kRight, kUp, kForward},     {90, kForward, kUp, kLeft},
        {90, kForward, kRight, kUp},     {180, kUp, kForward, kBack},
        {90, kUp * 5, kForward, kRight}, {45, kUp, kForward, Vector3(1, 0, 1).normalized()},
    };
    for (const auto& c : cases)
        EXPECT_VEC_EQ(Quaternion::AngleAxis(c.degrees, c.axis) * c.v, c.expected)
            << c.degrees << " about " << c.axis;
}

TEST(Quaternion, CompositionAppliesRightOperandFirst) {
    Quaternion yaw = Quaternion::AngleAxis(90, kUp);
    Quaternion pitch = Quaternion::AngleAxis(90, kRight);
    // pitch first: forward -> down, then yaw leaves down alone.
    EXPECT_VEC_EQ((yaw * pitch) * kForward, kDown);
    // yaw first: forward -> right, then pitch leaves right alone.
    EXPECT_VEC_EQ((pitch * yaw) * kForward, kRight);
    // A product must act like its two factors applied one after the other, here for a vector that
    // lies on no axis.
    Vector3 v{0.3f, -1.2f, 2.0f};
    EXPECT_VEC_EQ((yaw * pitch) * v, yaw * (pitch * v));
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    EXPECT_VEC_EQ(Quaternion::Euler(0, 90, 0) * kForward, kRight);
    EXPECT_VEC_EQ(Quaternion::Euler(90, 0, 0) * kForward, kDown);
    EXPECT_VEC_EQ(Quaternion::Euler(0, 0, 90) * kUp, kLeft);
    // Pitch before yaw: forward dips to down and yaw cannot move it.
    EXPECT_VEC_EQ(Quaternion::Euler(90, 90, 0) * kForward, kDown);
    // Roll before yaw: up rolls to left, then yaw carries left to forward.
    EXPECT_VEC_EQ(Quaternion::Euler(0, 90, 90) * kUp, kForward);

    const Vector3 angles[] = {{10, 20, 30}, {-45, 120, 200}, {89, -30, 15}, {0, 0, 0}, {270, 45, -60}};
    for (Vector3 e : angles) {
        // The rightmost factor acts first, so this reads z, then x, then y. Rotations are
        // compared, not angles, since a pitch of 270 has more than one set of angles.
        Quaternion composed = Quaternion::AngleAxis(e.y, kUp) * Quaternion::AngleAxis(e.x, kRight) *
                              Quaternion::AngleAxis(e.z, kForward);
        EXPECT_SAME_ROTATION(Quaternion::Euler(e), composed) << e;
        // Building from angles must give unit length, which rotating a vector relies on.
        EXPECT_NEAR(Quaternion::Dot(Quaternion::Euler(e), Quaternion::Euler(e)), 1, 1e-5f);
    }
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 input, expected;
    };
    // Angles come back in [0, 360), so -30 is expected as 330 and -170 as 190. Each input pitch
    // lies strictly between -90 and 90, where the decomposition returns the same three angles;
    // beyond that another triple describes the rotation.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 0, 0}, {30, 0, 0}},
        {{0, 45, 0}, {0, 45, 0}},
        {{0, 0, 60}, {0, 0, 60}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, 200, 45}, {330, 200, 45}},
        {{80, 10, -10}, {80, 10, 350}},
        {{85, 120, 40}, {85, 120, 40}},
        {{89, 30, 40}, {89, 30, 40}},
        {{-88, 300, 5}, {272, 300, 5}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 360, 0}, {0, 0, 0}},
        {{-60, -170, -100}, {300, 190, 260}},
    };
    for (const auto& c : cases) {
        Vector3 e = Quaternion::Euler(c.input).eulerAngles();
        // Angles just under 360 are the same as 0; fold them for comparison.
        for (int i = 0; i < 3; ++i)
            if (e[i] > 359.99f && c.expected[i] == 0) e[i] -= 360;
        EXPECT_VEC_NEAR(e, c.expected, 1e-2f) << "from " << c.input;
    }

    // Straight up or down the decomposition is not unique, but it must still rebuild the rotation.
    const Vector3 locked[] = {{90, 30, 20}, {-90, 10, 70}, {90, 0, 0}};
    for (Vector3 input : locked) {
        Quaternion q = Quaternion::Euler(input);
        Vector3 e = q.eulerAngles();
        EXPECT_SAME_ROTATION(Quaternion::Euler(e), q) << input << " -> " << e;
    }

    for (const auto& c : cases) {
        Vector3 e = Quaternion::Euler(c.input).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            // The upper end is excluded: a tiny negative angle that rounds up to 360 when wrapped
            // must not be returned as 360.
            EXPECT_LT(e[i], 360.0f);
        }
    }
}

TEST(Quaternion, LookRotationPointsLocalZAlongForward) {
    struct Case {
        Vector3 forward, up;
        Quaternion expected;
    };
    // Neither input needs unit length, and up needn't be perpendicular to forward. In the last
    // case up leans along forward's own heading, so the result is a plain yaw of 45. With up set
    // to right, the body rolls by -90 about forward.
    const Case cases[] = {
        {kForward, kUp, Quaternion::identity()},
        {kRight, kUp, Quaternion::AngleAxis(90, kUp)},
        {kBack, kUp, Quaternion::AngleAxis(180, kUp)},
        {Vector3(0, 1, 1), kUp, Quaternion::AngleAxis(-45, kRight)},
        {kForward, kRight, Quaternion::AngleAxis(-90, kForward)},
        {kForward * 7, kUp * 3, Quaternion::identity()},
        {Vector3(1, 0, 1), Vector3(0.3f, 1, 0.3f), Quaternion::AngleAxis(45, kUp)},
    };
    for (const auto& c : cases) EXPECT_SAME_ROTATION(Quaternion::LookRotation(c.forward, c.up), c.expected);

    // Whatever the inputs, local z is forward and local y leans towards up.
    struct Free {
        Vector3 forward, up;
    };
    // The last direction is almost straight down, close to the parallel case where up no longer
    // settles the roll.
    const Free free[] = {{{1, 2, 3}, kUp}, {{-4, 0.5f, 1}, {0.2f, 1, 0}}, {{0, -1, 0.01f}, kUp}};
    for (const auto& c : free) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_VEC_NEAR(q * kForward, c.forward.normalized(), 1e-4f);
        // The right vector is perpendicular to the requested up, which means no sideways lean. The
        // next check rules out the upside-down solution, which would also pass this one.
        EXPECT_NEAR(Vector3::Dot(q * kRight, c.up), 0, 1e-4f);
        EXPECT_GT(Vector3::Dot(q * kUp, c.up), 0);
    }
}

TEST(Quaternion, LookRotationDegenerateInputs) {
    EXPECT_SAME_ROTATION(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Without a direction the up vector is ignored too; a real forward with this up would have
    // been rolled by 90 degrees.
    EXPECT_SAME_ROTATION(Quaternion::LookRotation(Vector3::zero(), kRight), Quaternion::identity());
    // Forward parallel to up: any roll will do, but the result must be a unit rotation with z forward.
    const Vector3 parallel[] = {kUp, kDown, kUp * 3};
    for (Vector3 f : parallel) {
        Quaternion q = Quaternion::LookRotation(f, kUp);
        // Unit length also catches a zero or NaN quaternion, which a cross product of parallel
        // vectors can lead to.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1, 1e-5f);
        EXPECT_VEC_NEAR(q * kForward, f.normalized(), 1e-5f);
    }
    Quaternion q = Quaternion::LookRotation(kForward, kForward);
    EXPECT_VEC_NEAR(q * kForward, kForward, 1e-5f);
}

TEST(Quaternion, FromToRotationIsTheShortestArc) {
    struct Case {
        Vector3 from, to;
    };
    const Case cases[] = {{kForward, kRight},         {kUp, kForward},        {{1, 2, 3}, {-2, 0.5f, 1}},
                          {kForward * 2, kRight * 5}, {{1, 1, 0}, {1, 1, 0}}, {{0, 0, 1}, {0, 1, 1}}};
    for (const auto& c : cases) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_VEC_NEAR(q * c.from.normalized(), c.to.normalized(), 1e-5f) << c.from << " -> " << c.to;
        // Many rotations carry one vector onto the other. Requiring the angle between the vectors,
        // 45 for the last case, excludes those with an added twist.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to), 1e-2f);
    }
    EXPECT_SAME_ROTATION(Quaternion::FromToRotation(kForward, kRight), Quaternion::AngleAxis(90, kUp));
    EXPECT_SAME_ROTATION(Quaternion::FromToRotation(kUp, kForward), Quaternion::AngleAxis(90, kRight));
    EXPECT_SAME_ROTATION(Quaternion::FromToRotation(kUp, kUp), Quaternion::identity());
}

TEST(Quaternion, FromToRotationOfOppositeVectorsTurnsHalfway) {
    // Opposite vectors have a zero cross product, so an axis perpendicular to the input must be
    // found another way. The last entry is nearly parallel to up, where a helper axis fixed at up
    // would give a poor result.
    const Vector3 froms[] = {kForward, kRight, kUp, {1, 2, 3}, {0.001f, 1, 0}};
    for (Vector3 from : froms) {
        // The target has twice the length, so the vectors are opposite but don't cancel.
        Quaternion q = Quaternion::FromToRotation(from, -from * 2);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1, 1e-5f) << from;
        EXPECT_VEC_NEAR(q * from.normalized(), -from.normalized(), 1e-5f) << from;
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), 180, 1e-2f) << from;
    }
}

TEST(Quaternion, SlerpInterpolatesAlongTheShortestPath) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::AngleAxis(90, kUp);
    EXPECT_SAME_ROTATION(Quaternion::Slerp(a, b, 0), a);
    EXPECT_SAME_ROTATION(Quaternion::Slerp(a, b, 1), b);
    EXPECT_SAME_ROTATION(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, kUp));
    EXPECT_SAME_ROTATION(Quaternion::Slerp(a, b, 0.25f), Quaternion::AngleAxis(22.5f, kUp));
    // Fractions are clamped to [0, 1]; the unclamped form carries on past the end, 2 * 90 = 180.
    EXPECT_SAME_ROTATION(Quaternion::Slerp(a, b, 2), b);
    EXPECT_SAME_ROTATION(Quaternion::Slerp(a, b, -1), a);
    EXPECT_SAME_ROTATION(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::AngleAxis(180, kUp));

    // -b is the same rotation as b; the path must not go the long way round.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_SAME_ROTATION(Quaternion::Slerp(a, negB, 0.5f), Quaternion::AngleAxis(45, kUp));
    // From 170 to -170 degrees of yaw the short way passes 180, not 0.
    Quaternion p = Quaternion::AngleAxis(170, kUp), q = Quaternion::AngleAxis(-170, kUp);
    EXPECT_SAME_ROTATION(Quaternion::Slerp(p, q, 0.5f), Quaternion::AngleAxis(180, kUp));
    // Lerp and Slerp agree halfway by symmetry; in between they may differ, so other fractions
    // aren't compared.
    EXPECT_SAME_ROTATION(Quaternion::Lerp(p, q, 0.5f), Quaternion::AngleAxis(180, kUp));
    EXPECT_SAME_ROTATION(Quaternion::Lerp(a, b, 3), b);
}

TEST(Quaternion, InverseAngleAndRotateTowards) {
    Quaternion q = Quaternion::Euler(20, -70, 130);
    Vector3 v{1, -2, 0.5f};
    EXPECT_VEC_NEAR(Quaternion::Inverse(q) * (q * v), v, 1e-5f);
    EXPECT_SAME_ROTATION(q * Quaternion::Inverse(q), Quaternion::identity());

    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(30, {1, 1, 0})), 30, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::AngleAxis(10, kUp), Quaternion::AngleAxis(-20, kUp)), 30,
                1e-2f);
    // The dot product of q with itself may round to slightly off 1, and the angle must still come
    // out as 0, not NaN.
    EXPECT_FLOAT_EQ(Quaternion::Angle(q, q), 0);

    Quaternion target = Quaternion::AngleAxis(90, kUp);
    EXPECT_SAME_ROTATION(Quaternion::RotateTowards(Quaternion::identity(), target, 30),
                         Quaternion::AngleAxis(30, kUp));
    // A step of 200 exceeds the 90 that are left, so the result stops at the target.
    EXPECT_SAME_ROTATION(Quaternion::RotateTowards(Quaternion::identity(), target, 200), target);

    float angle = 0;
    Vector3 axis;
    // The axis has length 5 going in and comes back normalised: (0, 3, 4) / 5 = (0, 0.6, 0.8).
    Quaternion::AngleAxis(75, Vector3(0, 3, 4)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 75, 1e-3f);
    EXPECT_VEC_NEAR(axis, Vector3(0, 0.6f, 0.8f), 1e-5f);

    // Equality is approximate: a hundredth of a degree counts as equal and a whole degree doesn't.
    // Code that must notice tiny turns can't rely on it.
    EXPECT_TRUE(Quaternion::AngleAxis(0.01f, kUp) == Quaternion::identity());
    EXPECT_TRUE(Quaternion::AngleAxis(1, kUp) != Quaternion::identity());
    Quaternion scaled{0, 0, 0, 2};
    EXPECT_SAME_ROTATION(scaled.normalized(), Quaternion::identity());
    EXPECT_FLOAT_EQ(scaled.normalized().w, 1);
}

}  // namespace
