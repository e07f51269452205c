/*
 * Keeps a physics scene matched to the registered colliders and rigidbodies, steps it, and carries
 * the results back to transforms and callbacks. Registration creates the scene objects and ties
 * each collider to the nearest registered body above it, or to a static body of its own. A fixed
 * step then runs in a set order: component settings and outside moves go in, the scene simulates,
 * new poses come out, and events are delivered last. Cached copies on the components, such as the
 * last written pose, tell an outside change from the simulation's own result. The lists hold raw
 * pointers, so components must unregister before they go away.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace engine {

namespace {

// Rotations are compared component by component with no tolerance, so q and -q count as different
// although they turn the same way, and a NaN component makes a pose differ even from itself.
bool SamePose(const Pose& a, const Pose& b) {
    return a.position == b.position && a.rotation.x == b.rotation.x && a.rotation.y == b.rotation.y &&
           a.rotation.z == b.rotation.z && a.rotation.w == b.rotation.w;
}

// Looks at just the fields the shape type uses, so a leftover radius on a box does not matter.
// Height fields and meshes are compared by pointer: a new object with equal contents counts as a
// change, while an edit inside the same object does not.
bool SameGeometry(const ShapeGeometry& a, const ShapeGeometry& b) {
    if (a.type != b.type) return false;
    switch (a.type) {
        case ShapeType::Sphere:
            return a.radius == b.radius;
        case ShapeType::Box:
            return a.halfExtents == b.halfExtents;
        case ShapeType::Capsule:
            return a.radius == b.radius && a.halfSegment == b.halfSegment && a.axis == b.axis;
        case ShapeType::HeightField:
            return a.heightField == b.heightField;
        case ShapeType::Mesh:
            return a.mesh == b.mesh;
    }
    return false;
}

// Scale is left out because a Pose is rigid; for colliders it goes into the shape through
// BuildGeometry instead.
Pose TransformPose(const Transform& t) {
    return {t.position(), t.rotation()};
}

}  // namespace

PhysicsWorld::~PhysicsWorld() {
    // Components outliving their world (never in practice: objects go first) must not call back.
    for (Collider* c : _colliders) c->_world = nullptr;
    for (Rigidbody* rb : _bodies) rb->_world = nullptr;
}

// Reverses the cast made in Attach, which stores the collider's address as the shape's user data.
// The validity test comes first, so a stale handle gives null instead of a lookup in a reused
// slot.
Collider* PhysicsWorld::ColliderOf(ShapeId shape) const {
    if (!_scene.IsValid(shape)) return nullptr;
    return reinterpret_cast<Collider*>(static_cast<uintptr_t>(_scene.GetShapeDesc(shape).userData));
}

Rigidbody* PhysicsWorld::RigidbodyOf(BodyId body) const {
    if (!_scene.IsValid(body)) return nullptr;
    return reinterpret_cast<Rigidbody*>(static_cast<uintptr_t>(_scene.GetBodyUserData(body)));
}

// Climbs from the collider's own object towards the root, and the first object with a registered
// body wins: with bodies on both the parent and the root, the parent's is chosen. Each level scans
// the whole body list, so the cost grows with depth times bodies. Bodies not yet registered are
// not found.
Rigidbody* PhysicsWorld::FindBodyFor(const Collider& c, const Rigidbody* excluded) const {
    for (Transform* t = &c.transform(); t; t = t->parent()) {
        for (Rigidbody* rb : _bodies)
            if (rb != excluded && &rb->gameObject() == &t->gameObject()) return rb;
    }
    return nullptr;
}

Pose PhysicsWorld::ShapePose(const Collider& c) const {
    const Transform& t = c.transform();
    return {t.TransformPoint(c.ShapeCenter()), t.rotation()};
}

WheelDesc PhysicsWorld::MakeWheelDesc(const WheelCollider& w, const Rigidbody& rb) const {
    WheelDesc d;
    // The centre goes through world space into the body's frame, so the wheel may sit on any
    // object below the body.
    d.localPosition = rb.transform().InverseTransformPoint(w.transform().TransformPoint(w.center));
    d.radius = w.radius;
    d.mass = w.mass;
    d.suspensionDistance = w.suspensionDistance;
    d.spring = w.spring;
    d.damper = w.damper;
    d.targetPosition = w.targetPosition;
    d.forwardFriction = w.forwardFriction;
    d.sidewaysFriction = w.sidewaysFriction;
    d.layer = w.gameObject().layer;
    return d;
}

// Works on a collider that was never attached or only partly so, since each handle is tested
// before use; Attach relies on this. The shape is removed before the static body that carries it.
// Clearing the handles makes a second call harmless.
void PhysicsWorld::Detach(Collider& c) {
    if (_scene.IsValid(c._shape)) _scene.RemoveShape(c._shape);
    if (_scene.IsValid(c._staticBody)) _scene.DestroyBody(c._staticBody);
    if (_scene.IsValid(c._wheel)) _scene.DestroyWheel(c._wheel);
    c._shape = {};
    c._staticBody = {};
    c._wheel = {};
    c._attached = nullptr;
}

// Starts from a detached state, so it also serves to move a collider from one body to another.
void PhysicsWorld::Attach(Collider& c, const Rigidbody* excluded) {
    Detach(c);
    Rigidbody* rb = FindBodyFor(c, excluded);
    c._attached = rb;
    if (auto* wheel = ComponentAs<WheelCollider>(&c)) {
        // A wheel without a body gets no scene object. It stays in the collider list, and
        // registering a body above it later attaches it.
        if (rb && _scene.IsValid(rb->_body))
            c._wheel = _scene.CreateWheel(rb->_body, MakeWheelDesc(*wheel, *rb));
        return;
    }
    Vector3 scale = c.transform().lossyScale();
    ShapeGeometry g;
    // Without geometry there is no shape handle, and SyncCollider then passes this collider over.
    if (!c.BuildGeometry(scale, g)) return;
    ShapeDesc d;
    d.geometry = g;
    d.isTrigger = c.isTrigger;
    d.layer = c.gameObject().layer;
    d.friction = c.friction;
    d.bounciness = c.bounciness;
    d.userData = reinterpret_cast<uintptr_t>(&c);
    Pose world = ShapePose(c);
    if (rb) {
        // Expresses the shape in the body's frame, so that body pose * local pose gives the world
        // pose. With an unrotated body at (10, 0, 0) and a shape at (12, 0, 0), the local position
        // is (2, 0, 0).
        d.localPose = TransformPose(rb->transform()).Inverse() * world;
        c._pose = d.localPose;
        c._shape = _scene.AddShape(rb->_body, d);
    } else {
        // A collider with no rigidbody gets a static body placed at the shape's world pose, which
        // leaves the shape's local pose at its default.
        c._staticBody = _scene.CreateBody(BodyType::Static, world);
        c._pose = world;
        c._shape = _scene.AddShape(c._staticBody, d);
    }
    // These copies record what the scene was given; SyncCollider compares geometry, trigger flag,
    // layer and material with them and passes on just the differences.
    c._geometry = g;
    c._trigger = d.isTrigger;
    c._layer = d.layer;
    c._friction = d.friction;
    c._bounciness = d.bounciness;
    c._scale = scale;
}

// Registering twice does not duplicate the list entry, but it does rebuild the scene objects
// through Attach.
void PhysicsWorld::Register(Collider& c) {
    if (std::find(_colliders.begin(), _colliders.end(), &c) == _colliders.end()) _colliders.push_back(&c);
    c._world = this;
    Attach(c);
}

void PhysicsWorld::Unregister(Collider& c) {
    Detach(c);
    _colliders.erase(std::remove(_colliders.begin(), _colliders.end(), &c), _colliders.end());
    c._world = nullptr;
    if (_colliders.empty() && _bodies.empty()) _scene.StartOverIfEmpty();
}

// The body joins the list before the colliders are searched, because FindBodyFor sees registered
// bodies only.
void PhysicsWorld::Register(Rigidbody& rb) {
    if (std::find(_bodies.begin(), _bodies.end(), &rb) != _bodies.end()) return;
    _bodies.push_back(&rb);
    rb._world = this;
    Pose pose = TransformPose(rb.transform());
    rb._body = _scene.CreateBody(rb._kinematic ? BodyType::Kinematic : BodyType::Dynamic, pose,
                                 reinterpret_cast<uintptr_t>(&rb));
    // Recording the starting pose keeps the SyncBody call below from taking it for an outside
    // move.
    rb._written = pose;
    SyncBody(rb);
    // Hands over the velocities kept on the component, which Unregister saved if the body was in a
    // world before.
    _scene.SetVelocity(rb._body, rb._velocity);
    _scene.SetAngularVelocity(rb._body, rb._angularVelocity);
    // Colliders below it that were static or belonged to a body further up now move with it.
    for (Collider* c : _colliders)
        if (FindBodyFor(*c) != c->_attached || (c->_attached == &rb)) Attach(*c);
    // Explicit mass properties go in after the colliders are attached, so they are applied to the
    // body with its shapes in place.
    if (rb._comSet) _scene.SetCenterOfMass(rb._body, rb._com);
    if (rb._inertiaSet) _scene.SetInertiaTensor(rb._body, rb._inertia, rb._inertiaRotation);
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
    auto it = std::find(_bodies.begin(), _bodies.end(), &rb);
    if (it == _bodies.end()) return;
    // Velocities must be read while the scene body still exists; they are kept for a later
    // Register.
    rb._velocity = _scene.GetVelocity(rb._body);
    rb._angularVelocity = _scene.GetAngularVelocity(rb._body);
    // The affected colliders are collected up front because Detach clears the _attached field that
    // identifies them.
    std::vector<Collider*> orphans;
    for (Collider* c : _colliders)
        if (c->_attached == &rb) orphans.push_back(c);
    for (Collider* c : orphans) Detach(*c);
    _scene.DestroyBody(rb._body);
    rb._body = {};
    _bodies.erase(std::find(_bodies.begin(), _bodies.end(), &rb));
    // By now the body is off the list, so each collider finds the next body further up or becomes
    // static.
    for (Collider* c : orphans) Attach(*c);
    rb._world = nullptr;
    if (_colliders.empty() && _bodies.empty()) _scene.StartOverIfEmpty();
}

void PhysicsWorld::SyncBody(Rigidbody& rb) {
    BodyId id = rb._body;
    // A zero or negative mass on the component is ignored and the scene keeps its previous value.
    if (std::fabs(_scene.GetMass(id) - rb.mass) > 0 && rb.mass > 0) _scene.SetMass(id, rb.mass);
    _scene.SetLinearDrag(id, rb.drag);
    _scene.SetAngularDrag(id, rb.angularDrag);
    _scene.SetMaxAngularVelocity(id, rb.maxAngularVelocity);
    if (_scene.GetUseGravity(id) != rb.useGravity) _scene.SetUseGravity(id, rb.useGravity);
    BodyType type = rb._kinematic ? BodyType::Kinematic : BodyType::Dynamic;
    // The type is brought up to date before the pose, so a body just made kinematic already is one
    // when MoveKinematic is called.
    if (_scene.GetBodyType(id) != type) _scene.SetBodyType(id, type);
    // Someone moved the transform since the last step: kinematic bodies travel there, others jump.
    Pose now = TransformPose(rb.transform());
    if (!SamePose(now, rb._written)) {
        if (rb._kinematic)
            _scene.MoveKinematic(id, now);
        else
            _scene.SetPose(id, now);
        // Remembering the pose makes one outside move count once; without it the same move would
        // be applied again before the next step.
        rb._written = now;
    }
}

void PhysicsWorld::SyncCollider(Collider& c) {
    if (!c.isActiveAndEnabled()) return;
    Rigidbody* rb = c._attached;
    if (auto* wheel = ComponentAs<WheelCollider>(&c)) {
        if (!rb || !_scene.IsValid(c._wheel)) return;
        // The description is replaced in place on each sync, so moved wheels and changed settings
        // take effect. Below, just the three inputs of the state are written, leaving the last
        // step's outputs readable.
        _scene.GetWheelDesc(c._wheel) = MakeWheelDesc(*wheel, *rb);
        WheelState& st = _scene.GetWheelState(c._wheel);
        st.motorTorque = wheel->motorTorque;
        st.brakeTorque = wheel->brakeTorque;
        st.steerAngle = wheel->steerAngle;
        return;
    }
    if (!_scene.IsValid(c._shape)) return;
    Vector3 scale = c.transform().lossyScale();
    ShapeGeometry g;
    // If the geometry cannot be built now, the scene keeps the shape it had.
    if (!c.BuildGeometry(scale, g)) return;
    if (!SameGeometry(g, c._geometry)) {
        _scene.SetShapeGeometry(c._shape, g);
        c._geometry = g;
    }
    int layer = c.gameObject().layer;
    if (layer != c._layer) {
        _scene.SetShapeLayer(c._shape, layer);
        c._layer = layer;
    }
    if (c.isTrigger != c._trigger) {
        _scene.SetShapeTrigger(c._shape, c.isTrigger);
        c._trigger = c.isTrigger;
    }
    if (c.friction != c._friction || c.bounciness != c._bounciness) {
        _scene.SetShapeMaterial(c._shape, c.friction, c.bounciness);
        c._friction = c.friction;
        c._bounciness = c.bounciness;
    }
    // The pose follows from the two transforms and the shape's centre: while none of them changed
    // (every collider of a level at rest) there is nothing to compare.
    const uint64_t version = c.transform().worldVersion();
    // Zero stands in when there is no body; comparing _syncedBody as well catches a change of body
    // even if the version numbers happen to match.
    const uint64_t bodyVersion = rb ? rb->transform().worldVersion() : 0;
    const Vector3 center = c.ShapeCenter();
    if (version == c._syncedVersion && bodyVersion == c._syncedBodyVersion && center == c._syncedCenter &&
        rb == c._syncedBody)
        return;
    c._syncedVersion = version;
    c._syncedBodyVersion = bodyVersion;
    c._syncedCenter = center;
    c._syncedBody = rb;
    Pose world = ShapePose(c);
    if (rb) {
        Pose local = TransformPose(rb->transform()).Inverse() * world;
        // When body and collider move together, the recomputed local pose differs by rounding
        // alone. Shifts up to about 1e-5 units (1e-10 squared) and tiny turns are therefore not
        // passed on. Since _pose changes only when a pose is applied, a slow drift adds up against
        // it and gets through in the end.
        if (!SamePose(local, c._pose) && ((local.position - c._pose.position).sqrMagnitude() > 1e-10f ||
                                          Quaternion::Dot(local.rotation, c._pose.rotation) < 1.0f - 1e-7f)) {
            _scene.SetShapeLocalPose(c._shape, local);
            c._pose = local;
        }
    } else if (!SamePose(world, c._pose)) {
        _scene.SetPose(c._staticBody, world);
        c._pose = world;
    }
}

void PhysicsWorld::SyncFromComponents() {
    for (Rigidbody* rb : _bodies) SyncBody(*rb);
    for (Collider* c : _colliders) SyncCollider(*c);
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* rb : _bodies) {
        Pose p = _scene.GetPose(rb->_body);
        // Bodies that did not move, such as resting ones, leave their transform and its version
        // untouched.
        if (SamePose(p, rb->_written)) continue;
        rb->transform().SetPositionAndRotation(p.position, p.rotation);
        // The pose is read back instead of storing p, because the transform may return slightly
        // different numbers; storing p could then look like an outside move at the next sync.
        rb->_written = TransformPose(rb->transform());
    }
}

// Transforms are written before the events go out, so callbacks see the positions after the step.
void PhysicsWorld::FixedStep(float dt) {
    SyncFromComponents();
    _scene.Step(dt);
    WriteBack();
    Dispatch();
}

namespace {

// A collider of an event, with what tells whether it still lives when its turn comes.
struct EventSide {
    Collider* collider;
    // Shared ownership keeps the life flag readable after the collider is gone, so alive() can be
    // asked without touching the raw pointer.
    std::shared_ptr<ObjectLife> life;
    bool alive() const { return collider && life && life->alive; }
};
struct TriggerItem {
    ContactPhase phase;
    EventSide trigger, other;
};
struct CollisionItem {
    ContactPhase phase;
    EventSide a, b;
    Rigidbody* bodyA;
    Rigidbody* bodyB;
    // A copy, so that delivery does not depend on the scene's event list while callbacks change
    // the scene.
    ContactEvent event;
};

// The collider's object, then its rigidbody's object when that is another one.
void Receivers(Collider* c, GameObject* out[2]) {
    out[0] = &c->gameObject();
    out[1] = nullptr;
    if (Rigidbody* rb = c->attachedRigidbody(); rb && &rb->gameObject() != out[0]) out[1] = &rb->gameObject();
}

// The trigger's side is told first, then the other side. Life is tested again in between, because
// the first callbacks may have destroyed either collider.
void DeliverTriggers(const std::vector<TriggerItem>& triggers) {
    for (const TriggerItem& t : triggers) {
        if (!t.trigger.alive() || !t.other.alive()) continue;
        auto deliver = [&](Collider* to, Collider& about) {
            GameObject* objs[2];
            Receivers(to, objs);
            for (GameObject* o : objs) {
                if (!o) continue;
                if (t.phase == ContactPhase::Enter)
                    o->NotifyTriggerEnter(about);
                else if (t.phase == ContactPhase::Stay)
                    o->NotifyTriggerStay(about);
                else
                    o->NotifyTriggerExit(about);
            }
        };
        deliver(t.trigger.collider, *t.other.collider);
        if (t.other.alive() && t.trigger.alive()) deliver(t.other.collider, *t.trigger.collider);
    }
}

// What one side of a contact is told: the points, the normals pointing at itself, the other side.
Collision CollisionFor(const CollisionItem& item, int side) {
    const ContactEvent& e = item.event;
    Collider* self = side == 0 ? item.a.collider : item.b.collider;
    Collider* other = side == 0 ? item.b.collider : item.a.collider;
    Rigidbody* otherBody = side == 0 ? item.bodyB : item.bodyA;
    // Event normals point from A to B; each side sees them pointing at itself.
    float toSelf = side == 0 ? -1.0f : 1.0f;
    std::vector<ContactPoint> points;
    points.reserve(e.pointCount);
    for (int i = 0; i < e.pointCount; ++i)
        points.push_back({e.points[i].pointB - e.points[i].normal * (0.5f * e.points[i].separation),
                          e.points[i].normal * toSelf, self, other, e.points[i].separation});
    // The event holds the impulse on B and the velocity of A relative to B. The sign turns these
    // into the impulse on the receiver and the velocity of the other side relative to it: if A
    // moves at (3, 0, 0) towards a resting B, A is told (-3, 0, 0) and B (3, 0, 0).
    return Collision(other, otherBody, std::move(points), e.impulse * toSelf, e.relativeVelocity * toSelf);
}

void DeliverCollisions(const std::vector<CollisionItem>& collisions) {
    for (const CollisionItem& item : collisions) {
        for (int side = 0; side < 2; ++side) {
            // Tested for each side, so if A's callbacks destroy a collider, B is not told about
            // the contact.
            if (!item.a.alive() || !item.b.alive()) break;
            Collision collision = CollisionFor(item, side);
            GameObject* objs[2];
            Receivers(side == 0 ? item.a.collider : item.b.collider, objs);
            for (GameObject* o : objs) {
                if (!o) continue;
                if (item.phase == ContactPhase::Enter)
                    o->NotifyCollisionEnter(collision);
                else if (item.phase == ContactPhase::Stay)
                    o->NotifyCollisionStay(collision);
                else
                    o->NotifyCollisionExit(collision);
            }
        }
    }
}

}  // namespace

void PhysicsWorld::Dispatch() {
    // Resolve everything first: callbacks may disable colliders, which changes the scene's tables.
    auto resolve = [&](ShapeId id) -> EventSide {
        // A shape that no longer resolves gives a null collider, and delivery then skips the whole
        // pair.
        Collider* c = ColliderOf(id);
        return {c, c ? c->Life() : nullptr};
    };
    std::vector<TriggerItem> triggers;
    for (const TriggerEvent& e : _scene.triggerEvents())
        triggers.push_back({e.phase, resolve(e.trigger), resolve(e.other)});
    std::vector<CollisionItem> collisions;
    for (const ContactEvent& e : _scene.contactEvents())
        collisions.push_back(
            {e.phase, resolve(e.shapeA), resolve(e.shapeB), RigidbodyOf(e.bodyA), RigidbodyOf(e.bodyB), e});
    // All trigger callbacks run before the first collision callback, whatever order the contacts
    // arose in.
    DeliverTriggers(triggers);
    DeliverCollisions(collisions);
}

}  // namespace engine
