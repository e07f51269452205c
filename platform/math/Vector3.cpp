/*
 * Computes limited steps, projections, angles, arc blends and damped motion in 3D. SlerpUnclamped
 * separates length from direction, then picks one of three formulas by how far apart the
 * directions are. SmoothDamp keeps its state in the caller's velocity, which must be passed back
 * unchanged on the next step.
 */
#include "platform/math/Vector3.h"

namespace engine {

Vector3 Vector3::normalized() const {
    float mag = magnitude();
    return mag > 1e-5f ? *this / mag : zero();
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 delta = target - current;
    float dist = delta.magnitude();
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + delta / dist * maxDistanceDelta;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqr = onNormal.sqrMagnitude();
    // A tiny normal gives zero, so ProjectOnPlane then returns v unchanged.
    if (sqr < Mathf::Epsilon * 8.0f || sqr == 0.0f) return zero();
    return onNormal * (Dot(v, onNormal) / sqr);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    float cosine = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return Mathf::Acos(cosine) * Mathf::Rad2Deg;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sqr = v.sqrMagnitude();
    if (sqr > maxLength * maxLength) return v / Mathf::Sqrt(sqr) * maxLength;
    return v;
}

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    float magA = a.magnitude();
    float magB = b.magnitude();
    // A vector this short has no reliable direction to turn, so the blend is a straight line.
    if (magA < 1e-6f || magB < 1e-6f) return LerpUnclamped(a, b, t);
    Vector3 dirA = a / magA;
    Vector3 dirB = b / magB;
    float length = magA + (magB - magA) * t;
    float cosine = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    // Under about 0.8 degrees apart, sinTheta would be a poor divisor; a normalised straight blend
    // is nearly identical.
    if (cosine > 0.9999f) return LerpUnclamped(dirA, dirB, t).normalized() * length;

    float theta = Mathf::Acos(cosine);
    // Here sinTheta is close to zero again, and a straight blend would pass near the zero vector.
    if (cosine < -0.9999f) {
        // Opposite directions: any perpendicular plane works; rotate dirA about a stable perpendicular.
        Vector3 axis = Cross(dirA, Mathf::Abs(dirA.x) < 0.9f ? right() : up()).normalized();
        float angle = theta * t;
        Vector3 rotated = dirA * Mathf::Cos(angle) + Cross(axis, dirA) * Mathf::Sin(angle) +
                          axis * (Dot(axis, dirA) * (1.0f - Mathf::Cos(angle)));
        return rotated * length;
    }
    float sinTheta = Mathf::Sin(theta);
    Vector3 dir =
        dirA * (Mathf::Sin((1.0f - t) * theta) / sinTheta) + dirB * (Mathf::Sin(t * theta) / sinTheta);
    return dir * length;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x without calling Exp: x = 1 gives 1 / 2.715 = 0.3683 against 0.3679.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 originalTarget = target;
    // Capping the distance caps the pull towards the target and so the speed. The target is moved
    // to match, which is why the true one is saved first.
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Stop exactly on the target instead of overshooting it.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        // Leftover speed would carry the next step past the target.
        velocity = zero();
    }
    return output;
}

}  // namespace engine
