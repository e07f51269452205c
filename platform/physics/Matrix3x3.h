#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

// Row-major 3x3 matrix for inertia tensors and the solver's effective masses; nothing outside the
// physics engine needs it, so the math library stays free of it.
struct Matrix3x3 {
    float m[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};

    static Matrix3x3 Identity() { return Diagonal({1, 1, 1}); }
    static Matrix3x3 Diagonal(Vector3 d) {
        Matrix3x3 r;
        r.m[0][0] = d.x;
        r.m[1][1] = d.y;
        r.m[2][2] = d.z;
        return r;
    }
    static Matrix3x3 FromRotation(Quaternion q) {
        Vector3 c0 = q * Vector3::right(), c1 = q * Vector3::up(), c2 = q * Vector3::forward();
        Matrix3x3 r;
        for (int i = 0; i < 3; ++i) {
            r.m[i][0] = c0[i];
            r.m[i][1] = c1[i];
            r.m[i][2] = c2[i];
        }
        return r;
    }
    // Inertia of a point mass at offset d about the origin (the parallel-axis term).
    static Matrix3x3 PointMassInertia(float mass, Vector3 d) {
        Matrix3x3 r;
        float dd = Vector3::Dot(d, d);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.m[i][j] = mass * ((i == j ? dd : 0.0f) - d[i] * d[j]);
        return r;
    }

    Vector3 operator*(Vector3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    Matrix3x3 operator*(const Matrix3x3& o) const {
        Matrix3x3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
        return r;
    }
    Matrix3x3 operator+(const Matrix3x3& o) const {
        Matrix3x3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][j] + o.m[i][j];
        return r;
    }
    Matrix3x3 operator*(float s) const {
        Matrix3x3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][j] * s;
        return r;
    }
    Matrix3x3 Transposed() const {
        Matrix3x3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
        return r;
    }
    Vector3 Column(int j) const { return {m[0][j], m[1][j], m[2][j]}; }

    // Eigen-decomposition of a symmetric matrix by Jacobi rotations: the principal moments and the
    // rotation whose axes are the principal axes.
    void Diagonalize(Vector3& moments, Quaternion& axes) const;
};

}  // namespace engine
