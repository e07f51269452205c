/*
 * Static front for physics settings and queries. Each call fetches the current PhysicsWorld anew,
 * passes the work to its scene, and turns the shape ids that come back into colliders through
 * ColliderOf. A query therefore acts on whichever world is current at that moment.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Vector3 Physics::gravity() {
    return PhysicsWorld::Current().scene().settings().gravity;
}

void Physics::SetGravity(Vector3 g) {
    PhysicsScene& s = PhysicsWorld::Current().scene();
    s.settings().gravity = g;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, bool hitTriggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      bool hitTriggers) {
    PhysicsWorld& world = PhysicsWorld::Current();
    RayHit h;
    // The signed mask is taken as 32 raw bits: AllLayers becomes 0xffffffff and
    // DefaultRaycastLayers 0xfffffffb, with only bit 2 cleared.
    if (!world.scene().Raycast(origin, direction, maxDistance, static_cast<uint32_t>(layerMask), hitTriggers,
                               h))
        return false;
    // Written only after a hit, so on a miss the caller's struct keeps its old contents.
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    hit.collider = world.ColliderOf(h.shape);
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, bool hitTriggers) {
    PhysicsWorld& world = PhysicsWorld::Current();
    std::vector<RaycastHit> out;
    for (const RayHit& h : world.scene().RaycastAll(origin, direction, maxDistance,
                                                    static_cast<uint32_t>(layerMask), hitTriggers))
        out.push_back({h.point, h.normal, h.distance, world.ColliderOf(h.shape)});
    return out;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask, bool hitTriggers) {
    PhysicsWorld& world = PhysicsWorld::Current();
    // Scratch list kept per thread so its capacity is reused; the caller gets a separate vector.
    thread_local std::vector<ShapeId> shapes;
    world.scene().OverlapSphere(center, radius, static_cast<uint32_t>(layerMask), hitTriggers, shapes);
    std::vector<Collider*> out;
    out.reserve(shapes.size());
    // Shapes without a collider are dropped here, while RaycastAll keeps such hits with a null
    // collider.
    for (ShapeId id : shapes)
        if (Collider* c = world.ColliderOf(id)) out.push_back(c);
    return out;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorld::Current().scene().IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return PhysicsWorld::Current().scene().GetIgnoreLayerCollision(a, b);
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    // A hit on a collider attached to a body reports the body's transform; the collider's own is
    // the fallback, and null means no collider.
    if (Rigidbody* rb = rigidbody()) return &rb->transform();
    return collider ? &collider->transform() : nullptr;
}

}  // namespace engine
