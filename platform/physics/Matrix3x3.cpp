/*
 * Finds the principal moments and axes of a symmetric matrix by repeatedly rotating its
 * off-diagonal elements to zero.
 */
#include "platform/physics/Matrix3x3.h"

#include <cmath>

namespace engine {

void Matrix3x3::Diagonalize(Vector3& moments, Quaternion& axes) const {
    Matrix3x3 a = *this;
    Matrix3x3 v = Identity();
    for (int sweep = 0; sweep < 24; ++sweep) {
        float off = a.m[0][1] * a.m[0][1] + a.m[0][2] * a.m[0][2] + a.m[1][2] * a.m[1][2];
        // The squared off-diagonal elements are summed; once they are negligible, the diagonal
        // holds the moments.
        if (off < 1e-18f) break;
        for (int p = 0; p < 2; ++p) {
            for (int q = p + 1; q < 3; ++q) {
                if (std::fabs(a.m[p][q]) < 1e-20f) continue;
                // t is the tangent of the smaller angle that zeroes a.m[p][q]. With both diagonal
                // elements 2 and a.m[p][q] = 1, theta is 0, t is 1, and the diagonal becomes 1 and
                // 3.
                float theta = (a.m[q][q] - a.m[p][p]) / (2.0f * a.m[p][q]);
                float t = (theta >= 0 ? 1.0f : -1.0f) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0f));
                float c = 1.0f / std::sqrt(t * t + 1.0f), s = t * c;
                Matrix3x3 j = Identity();
                j.m[p][p] = c;
                j.m[q][q] = c;
                j.m[p][q] = s;
                j.m[q][p] = -s;
                a = j.Transposed() * a * j;
                v = v * j;
            }
        }
    }
    moments = {a.m[0][0], a.m[1][1], a.m[2][2]};
    // Columns of v are the axes; make them a right-handed-determinant basis so it is a rotation.
    Vector3 c0 = v.Column(0), c1 = v.Column(1), c2 = Vector3::Cross(c0, c1);
    axes = Quaternion::FromAxes(c0, c1, c2).normalized();
}

}  // namespace engine
