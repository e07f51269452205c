#pragma once

#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A collision as delivered to one side: everything named "other" is the thing that was hit.
class Collision {
public:
    // The other collider and its scene object.
    Collider* collider() const { return _collider; }
    GameObject& gameObject() const;
    Transform& transform() const;
    // The other side's rigidbody, if it has one.
    Rigidbody* rigidbody() const { return _rigidbody; }
    const std::vector<ContactPoint>& contacts() const { return _contacts; }
    int contactCount() const { return static_cast<int>(_contacts.size()); }
    ContactPoint GetContact(int i) const { return _contacts[i]; }
    // Total normal impulse of the step on this side (pointing away from the other collider), in N s.
    Vector3 impulse() const { return _impulse; }
    // Velocity of the other body relative to this one at the start of the step.
    Vector3 relativeVelocity() const { return _relativeVelocity; }

    Collision() = default;
    Collision(Collider* other, Rigidbody* otherBody, std::vector<ContactPoint> contacts, Vector3 impulse,
              Vector3 relativeVelocity)
        : _collider(other),
          _rigidbody(otherBody),
          _contacts(std::move(contacts)),
          _impulse(impulse),
          _relativeVelocity(relativeVelocity) {}

private:
    Collider* _collider = nullptr;
    Rigidbody* _rigidbody = nullptr;
    std::vector<ContactPoint> _contacts;
    Vector3 _impulse;
    Vector3 _relativeVelocity;
};

}  // namespace engine
