#pragma once

#include "platform/math/Vector3.h"

namespace engine {

class Collider;

// One point of a collision as seen by the object receiving it: the normal points from the other
// collider towards this one (the way this one is pushed).
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0.0f;
};

}  // namespace engine
