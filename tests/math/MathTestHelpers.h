/*
 * Gives the math tests readable failures and tolerant comparisons for vectors and rotations. The
 * macros at the end hand both the values and their source text to the predicate functions, which
 * print through the stream operators defined first.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "platform/math/Math.h"

namespace engine {

// Lives in namespace engine so that argument-dependent lookup finds it from the test library and
// from any test's namespace.
inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

}  // namespace engine

namespace mathtest {

// The parameter order is fixed by EXPECT_PRED_FORMAT3: the expression texts, then the values. The
// third text is unnamed because the tolerance is printed as a number.
inline ::testing::AssertionResult VecNear(const char* aExpr, const char* bExpr, const char*,
                                          engine::Vector3 a, engine::Vector3 b, float eps) {
    if (engine::Vector3::Approximately(a, b, eps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << aExpr << " = " << a << " but " << bExpr << " = " << b << " (tolerance " << eps << ")";
}

// Two quaternions describe the same rotation when they move every basis vector to the same place; this
// also accepts q and -q.
inline ::testing::AssertionResult SameRotation(const char* aExpr, const char* bExpr, engine::Quaternion a,
                                               engine::Quaternion b) {
    using engine::Vector3;
    // Where these three vectors go settles where every other vector goes. The first axis that
    // disagrees is reported.
    const Vector3 axes[] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (Vector3 axis : axes) {
        if (!Vector3::Approximately(a * axis, b * axis, 1e-4f))
            return ::testing::AssertionFailure()
                   << aExpr << " = " << a << " and " << bExpr << " = " << b << " move " << axis << " to "
                   << a * axis << " vs " << b * axis;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace mathtest

// The names are qualified from the global namespace, so the macros work inside any namespace.
#define EXPECT_VEC_NEAR(a, b, eps) EXPECT_PRED_FORMAT3(::mathtest::VecNear, a, b, eps)
#define EXPECT_VEC_EQ(a, b) EXPECT_PRED_FORMAT3(::mathtest::VecNear, a, b, 1e-5f)
#define EXPECT_SAME_ROTATION(a, b) EXPECT_PRED_FORMAT2(::mathtest::SameRotation, a, b)
