#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

// A rigid placement: rotate, then translate. No scale; colliders bake their scale into the shape.
struct Pose {
    Vector3 position;
    Quaternion rotation;

    Vector3 TransformPoint(Vector3 p) const { return position + rotation * p; }
    Vector3 TransformDirection(Vector3 d) const { return rotation * d; }
    Vector3 InverseTransformPoint(Vector3 p) const { return Quaternion::Inverse(rotation) * (p - position); }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation) * d; }
    // (a * b) places b's frame inside a's.
    Pose operator*(const Pose& b) const {
        return {TransformPoint(b.position), (rotation * b.rotation).normalized()};
    }
    Pose Inverse() const {
        Quaternion inv = Quaternion::Inverse(rotation);
        return {inv * -position, inv};
    }
};

}  // namespace engine
