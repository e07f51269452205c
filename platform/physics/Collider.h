#pragma once

#include "platform/core/Component.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of every collider. Colliders on a rigidbody's object and its descendants form that body's
// compound shape; colliders with no rigidbody above them are static, and follow their transform when
// it is moved. The shape takes the object's layer and its transform's scale.
class Collider : public Component {
public:
    bool isTrigger = false;
    float friction = 0.6f;
    float bounciness = 0.0f;

    ~Collider() override;
    // The rigidbody this collider moves with, or nullptr when it is static (or not enabled).
    Rigidbody* attachedRigidbody() const { return _attached; }
    // World-space bounds of the shape (empty at the transform's position when it has none).
    Bounds bounds() const;
    // Nearest hit of a ray against this collider alone.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, Vector3& point, Vector3& normal,
                 float& distance) const;

    void OnEnable() override;
    void OnDisable() override;

    // The shape in the collider's own frame with the given world scale, plus its centre offset.
    // False when the collider has no solid shape (wheels).
    virtual bool BuildGeometry(Vector3 scale, ShapeGeometry& out) const = 0;
    virtual Vector3 ShapeCenter() const { return Vector3::zero(); }

protected:
    PhysicsWorld* _world = nullptr;
    WheelId _wheel;

private:
    friend class PhysicsWorld;
    Rigidbody* _attached = nullptr;
    ShapeId _shape;
    BodyId _staticBody;
    // What the physics scene was last told, to notice changes.
    ShapeGeometry _geometry;
    Pose _pose;  // world pose of a static shape, or local pose on the body
    bool _trigger = false;
    int _layer = 0;
    float _friction = 0.6f, _bounciness = 0.0f;
    Vector3 _scale{1, 1, 1};
    // The transforms' change counts and the centre the pose was last worked out from.
    uint64_t _syncedVersion = 0, _syncedBodyVersion = 0;
    Vector3 _syncedCenter;
    const Rigidbody* _syncedBody = nullptr;
};

}  // namespace engine
