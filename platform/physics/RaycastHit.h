#pragma once

#include "platform/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// The nearest surface a ray met.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    // The hit rigidbody's transform, or the collider's when it has no body.
    Transform* transform() const;
};

}  // namespace engine
