/*
 * Reaches the hit object through the other collider, which a default-constructed Collision does
 * not have.
 */
#include "platform/physics/Collision.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace engine {

GameObject& Collision::gameObject() const {
    return _collider->gameObject();
}

Transform& Collision::transform() const {
    return _collider->transform();
}

}  // namespace engine
