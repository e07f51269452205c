#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsScene.h"

namespace engine {

class Collider;
class Rigidbody;
class WheelCollider;

// The physics of one engine: keeps a PhysicsScene in step with the colliders and rigidbodies of the
// scene objects, simulates inside each fixed step and delivers the trigger and collision callbacks.
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld() = default;
    ~PhysicsWorld() override;
    static PhysicsWorld& Current() { return Engine::Current().System<PhysicsWorld>(); }

    PhysicsScene& scene() { return _scene; }
    const PhysicsScene& scene() const { return _scene; }

    void FixedStep(float dt) override;

    // Brings the scene up to date with transforms and component settings (done before every step).
    void SyncFromComponents();

    Collider* ColliderOf(ShapeId shape) const;
    Rigidbody* RigidbodyOf(BodyId body) const;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

private:
    Rigidbody* FindBodyFor(const Collider& c, const Rigidbody* excluded = nullptr) const;
    void Attach(Collider& c, const Rigidbody* excluded = nullptr);
    void Detach(Collider& c);
    void SyncCollider(Collider& c);
    void SyncBody(Rigidbody& rb);
    void WriteBack();
    void Dispatch();
    Pose ShapePose(const Collider& c) const;
    WheelDesc MakeWheelDesc(const WheelCollider& w, const Rigidbody& rb) const;

    PhysicsScene _scene;
    std::vector<Collider*> _colliders;
    std::vector<Rigidbody*> _bodies;
};

}  // namespace engine
