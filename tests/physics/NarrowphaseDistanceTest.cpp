// Distances between spheres and boxes, which queries and triggers ask most: the direct answers
// agree with the geometry, outside, touching and inside, for boxes at any turn.
#include <gtest/gtest.h>

#include "platform/physics/Narrowphase.h"

namespace {

using engine::Narrowphase;
using engine::Pose;
using engine::Quaternion;
using engine::ShapeGeometry;
using engine::Vector3;

// One row of the table: two shapes, their poses and the signed gap expected between them. Positive
// is clear space, zero is contact, and negative is how deep one shape sits in the other. The name
// becomes the test's suffix, so it must be unique and made of letters, digits and underscores.
struct DistanceCase {
    const char* name;
    ShapeGeometry a;
    Pose poseA;
    ShapeGeometry b;
    Pose poseB;
    float expected;
};

class SphereAndBoxDistance : public ::testing::TestWithParam<DistanceCase> {};

// Each pair is asked in both orders, so a row written sphere first also covers the box-first call,
// and a result that depended on argument order would fail one of the two.
TEST_P(SphereAndBoxDistance, MatchesTheGeometryBothWaysRound) {
    const DistanceCase& c = GetParam();
    EXPECT_NEAR(Narrowphase::Distance(c.a, c.poseA, c.b, c.poseB, 0.0f), c.expected, 1e-4f);
    EXPECT_NEAR(Narrowphase::Distance(c.b, c.poseB, c.a, c.poseA, 0.0f), c.expected, 1e-4f);
    // Overlap is held to the sign of the expected value, not of the measured one, so rounding in
    // Distance cannot excuse a wrong answer. Contact counts as overlap: in spheresTouching the
    // centres are 3 apart and the radii are 1 and 2.
    EXPECT_EQ(Narrowphase::Overlap(c.a, c.poseA, c.b, c.poseB), c.expected <= 0.0f) << "overlap agrees";
}

const Quaternion kStraight = Quaternion::identity();
// A quarter turn about y trades the x and z half extents, so {1, 1, 3} reaches 3 along world x and
// 1 along world z.
const Quaternion kQuarterTurn = Quaternion::AngleAxis(90.0f, Vector3::up());
const Quaternion kDiagonal = Quaternion::AngleAxis(45.0f, Vector3::up());

// Sphere pairs give centre distance less both radii: 5 - 1 - 2 = 2. Against a box it is the
// distance to the nearest surface point less the radius, so the corner row takes sqrt(3) from (1,
// 1, 1) to (2, 2, 2), less 0.5. A centre inside counts negative: y 1.5 lies 0.5 under the top at
// 2, giving -0.5 - 0.5 = -1. The turned box gives 4 - 1 - 1 = 2, where an ignored turn would give
// 4 - 3 - 1 = 0.
INSTANTIATE_TEST_SUITE_P(Pairs, SphereAndBoxDistance,
                         ::testing::Values(DistanceCase{"spheresApart",
                                                        ShapeGeometry::Sphere(1),
                                                        {{0, 0, 0}, kStraight},
                                                        ShapeGeometry::Sphere(2),
                                                        {{5, 0, 0}, kStraight},
                                                        2.0f},
                                           DistanceCase{"spheresTouching",
                                                        ShapeGeometry::Sphere(1),
                                                        {{0, 0, 0}, kStraight},
                                                        ShapeGeometry::Sphere(2),
                                                        {{0, 3, 0}, kStraight},
                                                        0.0f},
                                           DistanceCase{"spheresInside",
                                                        ShapeGeometry::Sphere(1),
                                                        {{0, 0, 0}, kStraight},
                                                        ShapeGeometry::Sphere(2),
                                                        {{0, 0, 1}, kStraight},
                                                        -2.0f},
                                           DistanceCase{"sphereOffAFace",
                                                        ShapeGeometry::Sphere(1),
                                                        {{4, 0, 0}, kStraight},
                                                        ShapeGeometry::Box({1, 2, 3}),
                                                        {{0, 0, 0}, kStraight},
                                                        2.0f},
                                           DistanceCase{"sphereOffACorner",
                                                        ShapeGeometry::Sphere(0.5f),
                                                        {{2, 2, 2}, kStraight},
                                                        ShapeGeometry::Box({1, 1, 1}),
                                                        {{0, 0, 0}, kStraight},
                                                        1.7320508f - 0.5f},
                                           DistanceCase{"sphereInsideTheBox",
                                                        ShapeGeometry::Sphere(0.5f),
                                                        {{0, 1.5f, 0}, kStraight},
                                                        ShapeGeometry::Box({1, 2, 3}),
                                                        {{0, 0, 0}, kStraight},
                                                        -1.0f},
                                           DistanceCase{"turnedBox",
                                                        ShapeGeometry::Sphere(1),
                                                        {{10, 0, 4}, kStraight},
                                                        ShapeGeometry::Box({1, 1, 3}),
                                                        {{10, 0, 0}, kQuarterTurn},
                                                        2.0f},
                                           DistanceCase{"diagonalBoxEdge",
                                                        ShapeGeometry::Sphere(1),
                                                        {{3, 0, 0}, kStraight},
                                                        ShapeGeometry::Box({1, 1, 1}),
                                                        {{0, 0, 0}, kDiagonal},
                                                        3.0f - 1.4142135f - 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
