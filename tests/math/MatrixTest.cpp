/*
 * Covers matrix storage, composition, inversion, projection and look-at, using vectors whose
 * images can be worked out by hand. Many checks compare two routes to the same result, such as a
 * combined matrix against its separate steps. Vectors are columns, so in a product the right-hand
 * matrix acts first.
 */
#include <gtest/gtest.h>

#include "tests/math/MathTestHelpers.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

namespace {

// Reports the row and column of each element that differs.
void ExpectMatrixNear(const Matrix4x4& a, const Matrix4x4& b, float eps) {
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) EXPECT_NEAR(a(row, col), b(row, col), eps) << row << "," << col;
}

TEST(Matrix4x4, LayoutIsColumnMajor) {
    Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    // Element (row, col) is stored at m[col * 4 + row], so the translation in column 3 fills m[12]
    // to m[14]. Code that hands the raw array on depends on this order.
    EXPECT_EQ(t.m[12], 1);
    EXPECT_EQ(t.m[13], 2);
    EXPECT_EQ(t.m[14], 3);
    EXPECT_EQ(t(0, 3), 1);
    EXPECT_EQ(t(2, 3), 3);
    EXPECT_EQ(t.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(t.GetRow(0), Vector4(1, 0, 0, 1));
    EXPECT_EQ(t.transpose()(3, 0), 1);
    Matrix4x4 s = Matrix4x4::zero();
    s.SetRow(1, {5, 6, 7, 8});
    EXPECT_EQ(s(1, 2), 7);
    // Column 2 starts at m[8].
    s.SetColumn(2, {9, 9, 9, 9});
    EXPECT_EQ(s.m[8], 9);
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
}

TEST(Matrix4x4, DirectionsIgnoreTranslation) {
    Vector3 pos{1, 2, 3};
    Quaternion rot = Quaternion::AngleAxis(90, Vector3::up());
    Matrix4x4 m = Matrix4x4::TRS(pos, rot, {2, 2, 2});
    // Forward is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved by the position to (3, 2,
    // 3). The direction version below stops before the move.
    EXPECT_VEC_EQ(m.MultiplyPoint(Vector3::forward()), Vector3(3, 2, 3));
    EXPECT_VEC_EQ(m.MultiplyPoint3x4(Vector3::forward()), Vector3(3, 2, 3));
    EXPECT_VEC_EQ(m.MultiplyVector(Vector3::forward()), Vector3(2, 0, 0));
    EXPECT_VEC_EQ(m.GetPosition(), pos);

    // Into local space, a direction sees only the inverse rotation.
    Quaternion attitude = Quaternion::Euler(15, 40, -25);
    // Scale is one, so the inverse holds nothing but the inverse rotation and the offset. The
    // large position would show clearly if it leaked into a direction.
    Matrix4x4 world = Matrix4x4::TRS({100, -50, 7}, attitude, Vector3::one());
    Vector3 dir{0.3f, -0.4f, 0.866f};
    EXPECT_VEC_NEAR(world.inverse().MultiplyVector(dir), Quaternion::Inverse(attitude) * dir, 1e-5f);
    EXPECT_VEC_NEAR(world.MultiplyVector(dir), attitude * dir, 1e-5f);
}

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates) {
    Quaternion rot = Quaternion::Euler(30, 60, 10);
    // The three scale factors differ, so swapping the scale and rotation steps would change the
    // result.
    Vector3 pos{-3, 4, 8}, scale{1, 2, 3};
    Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    Vector3 p{0.5f, -1, 2};
    EXPECT_VEC_NEAR(m.MultiplyPoint(p), pos + rot * Vector3::Scale(scale, p), 1e-5f);
    Matrix4x4 composed = Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale);
    ExpectMatrixNear(composed, m, 1e-5f);
    EXPECT_SAME_ROTATION(m.rotation(), rot);
    EXPECT_VEC_NEAR(m.lossyScale(), scale, 1e-5f);
    // 2 * 3 * 4 = 24. Rotation and translation add no factor, so the full transform below has 1 *
    // 2 * 3 = 6.
    EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).determinant(), 24, 1e-5f);
    EXPECT_NEAR(m.determinant(), 6, 1e-4f);
}

TEST(Matrix4x4, InverseTimesMatrixIsIdentity) {
    Matrix4x4 general;
    const float values[16] = {2, 0, 1, 0, 1, 3, 0, 1, 0, 1, 4, 2, 1, 0, 0, 5};
    // Filled straight into storage order, which makes the bottom row (0, 1, 2, 5). An inverse that
    // assumes a bottom row of (0, 0, 0, 1) would fail here and on the perspective case.
    for (int i = 0; i < 16; ++i) general.m[i] = values[i];
    const Matrix4x4 cases[] = {
        Matrix4x4::identity(),
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 1, 1}),
        Matrix4x4::TRS({-7, 0.5f, 12}, Quaternion::Euler(-80, 135, 5), {0.5f, 2, 4}),
        Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000),
        Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 50),
        general,
    };
    for (const auto& m : cases) {
        // Both orders are checked, since rounding can affect them differently.
        ExpectMatrixNear(m.inverse() * m, Matrix4x4::identity(), 1e-4f);
        ExpectMatrixNear(m * m.inverse(), Matrix4x4::identity(), 1e-4f);
    }
    // A singular matrix has no inverse.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4, ProductComposesTransforms) {
    Matrix4x4 a = Matrix4x4::TRS({1, 0, 0}, Quaternion::AngleAxis(90, Vector3::up()), Vector3::one());
    Matrix4x4 b = Matrix4x4::TRS({0, 0, 5}, Quaternion::identity(), {2, 2, 2});
    Vector3 p{1, 1, 1};
    // b takes (1, 1, 1) to (2, 2, 7); a turns that to (7, 2, -2) and shifts it to (8, 2, -2).
    EXPECT_VEC_NEAR((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)), 1e-5f);
    Vector4 h = (a * b) * Vector4(p, 1);
    EXPECT_VEC_NEAR(h.xyz(), a.MultiplyPoint(b.MultiplyPoint(p)), 1e-5f);
    EXPECT_FLOAT_EQ(h.w, 1);
}

TEST(Matrix4x4, ProjectionsMapTheViewVolumeToClipSpace) {
    float fov = 90, aspect = 2, n = 1, f = 100;
    Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, n, f);
    // The view looks along -z, so the near plane is at z = -n. It maps to -1 and the far plane to
    // 1, after the division by w.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -n}).z, -1, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -f}).z, 1, 1e-4f);
    // With 90 degrees vertical field of view the top edge at depth d is at y = d.
    EXPECT_VEC_NEAR(p.MultiplyPoint({0, 10, -10}), Vector3(0, 1, p.MultiplyPoint({0, 0, -10}).z), 1e-5f);
    // Aspect 2 makes the right edge twice as far out as the top edge: x = 20 at depth 10.
    EXPECT_NEAR(p.MultiplyPoint({20, 0, -10}).x, 1, 1e-5f);

    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 1, 11);
    EXPECT_VEC_NEAR(o.MultiplyPoint({4, 3, -1}), Vector3(1, 1, -1), 1e-5f);
    EXPECT_VEC_NEAR(o.MultiplyPoint({-4, -3, -11}), Vector3(-1, -1, 1), 1e-5f);
}

TEST(Matrix4x4, LookAtPlacesLocalZTowardsTarget) {
    // The difference is (3, 0, 4) with length 5, hence the direction (0.6, 0, 0.8) and the target
    // at z = 5 in local space.
    Vector3 from{1, 2, 3}, to{4, 2, 7};
    Matrix4x4 m = Matrix4x4::LookAt(from, to, Vector3::up());
    EXPECT_VEC_EQ(m.GetPosition(), from);
    EXPECT_VEC_NEAR(m.MultiplyVector(Vector3::forward()), Vector3(0.6f, 0, 0.8f), 1e-5f);
    EXPECT_VEC_NEAR(m.MultiplyVector(Vector3::up()), Vector3::up(), 1e-5f);
    EXPECT_VEC_NEAR(m.inverse().MultiplyPoint(to), Vector3(0, 0, 5), 1e-4f);
}

}  // namespace
