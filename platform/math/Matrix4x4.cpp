/*
 * Builds, combines, applies and takes apart 4x4 transforms. Elements are stored column by column,
 * so m[column * 4 + row] holds an element and m[12] to m[14] hold the translation. Vectors are
 * columns multiplied on the right. TRS is the base of the placement builders, while lossyScale and
 * rotation recover its parts from the first three columns. Inverse and determinant share one
 * cofactor routine.
 */
#include "platform/math/Matrix4x4.h"

namespace engine {

Matrix4x4 Matrix4x4::identity() {
    // Only the diagonal is written below, so default construction has to leave the other twelve
    // elements at zero; Perspective depends on this too.
    Matrix4x4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
}

// Each of the first three columns is a rotated unit axis times its scale, so a point is scaled
// first, then rotated, then moved. With pos (5, 0, 0), no rotation and scale 2, the point (1, 0,
// 0) lands on (7, 0, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion q, Vector3 s) {
    Vector3 axisX = q * Vector3::right() * s.x;
    Vector3 axisY = q * Vector3::up() * s.y;
    Vector3 axisZ = q * Vector3::forward() * s.z;
    Matrix4x4 r;
    r.SetColumn(0, {axisX, 0.0f});
    r.SetColumn(1, {axisY, 0.0f});
    r.SetColumn(2, {axisZ, 0.0f});
    r.SetColumn(3, {pos, 1.0f});
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    return TRS(v, Quaternion::identity(), Vector3::one());
}
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    return TRS(Vector3::zero(), q, Vector3::one());
}
Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    return TRS(Vector3::zero(), Quaternion::identity(), v);
}

// fovDeg is the full vertical angle; aspect narrows only x. The camera looks down -z, and the -1
// in the bottom row makes w equal -z for the later divide. With zNear 1 and zFar 3 the depth row
// is -2 and -3, so z = -1 gives -1 / 1 = -1 and z = -3 gives 3 / 3 = 1.
Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    float cot = 1.0f / Mathf::Tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    float depth = zNear - zFar;
    Matrix4x4 r;
    r(0, 0) = cot / aspect;
    r(1, 1) = cot;
    r(2, 2) = (zFar + zNear) / depth;
    r(2, 3) = 2.0f * zFar * zNear / depth;
    r(3, 2) = -1.0f;
    return r;
}

// Maps the box linearly to [-1, 1] on each axis and leaves w at 1. With left 0 and right 800, x =
// 0 gives -1 and x = 800 gives 1. Opposite bounds must differ, as their differences are divisors.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity();
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

// Places an object at from, facing to; it is not a view matrix, which would go the other way, from
// world to camera.
Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

// The product applies b first and this matrix second, so the order of the operands matters.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * b(k, col);
            r(row, col) = sum;
        }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
            m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

// Compares exactly, without tolerance, so a rotation multiplied by its inverse may fail isIdentity
// through rounding, and a NaN element makes a matrix unequal even to itself.
bool Matrix4x4::operator==(const Matrix4x4& o) const {
    for (int i = 0; i < 16; ++i)
        if (m[i] != o.m[i]) return false;
    return true;
}

bool Matrix4x4::isIdentity() const {
    return *this == identity();
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4{p, 1.0f};
    // A w of zero has no finite point, so the coordinates are then returned undivided.
    float invW = r.w != 0.0f ? 1.0f / r.w : 1.0f;
    return r.xyz() * invW;
}

// Skips the bottom row and the divide, so it matches MultiplyPoint only when that row is 0, 0, 0,
// 1; projections need MultiplyPoint.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation column, as suits directions; scale still changes the length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
    return r;
}

namespace {

// Cofactor expansion; inv receives the adjugate in the same layout as the input.
float Adjugate(const float* a, float* inv) {
    // The input is read until the last line, so inv must not overlap a.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The adjugate's top row times the input's first column is the determinant: for Scale(2, 3,
    // 4), inv[0] is 12 and the sum is 2 * 12 = 24.
    return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}

}  // namespace

Matrix4x4 Matrix4x4::inverse() const {
    Matrix4x4 r;
    float det = Adjugate(m, r.m);
    // A singular matrix yields the zero matrix instead of infinities. The test is exact, so a
    // nearly singular one still gets through and gives very large elements.
    if (det == 0.0f) return zero();
    float invDet = 1.0f / det;
    for (float& v : r.m) v *= invDet;
    return r;
}

float Matrix4x4::determinant() const {
    float adj[16];
    return Adjugate(m, adj);
}

void Matrix4x4::SetColumn(int i, Vector4 v) {
    const size_t column = static_cast<size_t>(i) * 4;
    m[column] = v.x;
    m[column + 1] = v.y;
    m[column + 2] = v.z;
    m[column + 3] = v.w;
}

// A row's elements lie four apart: row 1 is m[1], m[5], m[9] and m[13]. i must be 0 to 3.
void Matrix4x4::SetRow(int i, Vector4 v) {
    m[i] = v.x;
    m[4 + i] = v.y;
    m[8 + i] = v.z;
    m[12 + i] = v.w;
}

Vector3 Matrix4x4::lossyScale() const {
    Vector3 cx = GetColumn(0).xyz(), cy = GetColumn(1).xyz(), cz = GetColumn(2).xyz();
    float sx = cx.magnitude();
    // A negative triple product means the axes are mirrored. Lengths can't tell which axis was
    // flipped, so x takes the sign: Scale(1, -2, 3) reads back as (-1, 2, 3), and two negative
    // scales cancel out.
    if (Vector3::Dot(Vector3::Cross(cx, cy), cz) < 0.0f) sx = -sx;
    return {sx, cy.magnitude(), cz.magnitude()};
}

Quaternion Matrix4x4::rotation() const {
    Vector3 s = lossyScale();
    // A collapsed axis has no direction left, and dividing by its zero length would give NaN.
    if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f) return Quaternion::identity();
    // Dividing by the signed x scale undoes any mirroring, so the three axes passed on form a
    // proper rotation.
    return Quaternion::FromAxes(GetColumn(0).xyz() / s.x, GetColumn(1).xyz() / s.y, GetColumn(2).xyz() / s.z);
}

}  // namespace engine
