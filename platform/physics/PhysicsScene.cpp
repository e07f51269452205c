/*
 * Keeps the bodies, shapes, wheels and shape pairs of a simulated world in reusable slot arrays,
 * and carries each edit through to everything derived from it. A shape edit refreshes its world
 * pose and bounds, its box in one of three trees, its body's mass properties, and the list of
 * shapes whose pairs must be searched again. Ids pair a slot index with a generation, so an id
 * kept after destruction stops resolving. Sleeping bodies are linked in rings and wake together,
 * which also brings their parked pairs back. The lists of moving bodies, active bodies and pairs
 * are kept sorted, so the order of processing does not depend on when something was added.
 */
#include "platform/physics/PhysicsScene.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/physics/Narrowphase.h"

namespace engine {

namespace {

// Quaternion::normalized, inlined for what is placed every frame (a flock's birds): the same
// operations in the same order, so the same result.
inline Quaternion UnitRotation(Quaternion q) {
    const float mag = Mathf::Sqrt(Quaternion::Dot(q, q));
    // A rotation too short to divide by becomes identity. The separate zero test still catches a
    // zero length if the tiny threshold itself rounds to zero.
    if (mag < Mathf::Epsilon * 8.0f || mag == 0.0f) return Quaternion::identity();
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

// A freed slot if there is one, else a new one at the end: ids stay small and storage is reused.
template <class T>
uint32_t TakeSlot(std::vector<T>& slots, std::vector<uint32_t>& freeSlots) {
    // Growing the vector may move its elements, so references into it taken before this call must
    // be fetched again afterwards.
    if (freeSlots.empty()) {
        slots.emplace_back();
        return static_cast<uint32_t>(slots.size() - 1);
    }
    // The slot freed last is reused first and still holds its former contents. Callers reset it,
    // and those that hand out ids carry the generation across the reset.
    const uint32_t slot = freeSlots.back();
    freeSlots.pop_back();
    return slot;
}

// Boxes in the static tree get no slack, as their shapes are expected to stay put.
const float kStaticMargin = 0.0f;
// Slack on a moving shape's box: small moves stay inside it and need no re-insert and no new pair
// search.
const float kMovingMargin = 0.1f;
// A moved static (a bird) pairs only with what moves, so a wide fat box costs it few pairs and
// spares it most re-inserts.
const float kMovedMargin = 1.0f;
}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
    float s = std::fabs(slip);
    float value;
    if (s <= extremumSlip) {
        // With extremumSlip at zero only a zero slip gets here, and the test avoids computing 0 /
        // 0.
        value = extremumSlip > 0 ? s / extremumSlip * extremumValue : extremumValue;
    } else if (s <= asymptoteSlip) {
        // The floor keeps the division bounded when the two slips nearly coincide.
        float t = (s - extremumSlip) / std::max(1e-6f, asymptoteSlip - extremumSlip);
        value = extremumValue + (asymptoteValue - extremumValue) * t;
    } else {
        value = asymptoteValue;
    }
    return value * stiffness;
}

PhysicsScene::PhysicsScene() {
    // Bit b of row a says whether layers a and b collide; at the start all of them do.
    for (uint32_t& m : _layerMask) m = 0xffffffffu;
}

void PhysicsScene::StartOverIfEmpty() {
    // Without live bodies the whole scene is replaced by a fresh one, which drops slots, free
    // lists, trees and serials. Only the settings, the layer table and _dt are carried over. A
    // scene that never had a body has nothing to drop.
    if (_liveBodies != 0 || _bodies.empty()) return;
    const Settings settings = _settings;
    uint32_t layerMask[32];
    std::copy(std::begin(_layerMask), std::end(_layerMask), layerMask);
    const float dt = _dt;
    *this = PhysicsScene();
    _settings = settings;
    std::copy(std::begin(layerMask), std::end(layerMask), _layerMask);
    _dt = dt;
}

void PhysicsScene::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Layers wrap into 0 to 31, so 35 means layer 3 and the shift below stays in range.
    a &= 31;
    b &= 31;
    if (ignore) {
        // Both rows change together to keep the table symmetric, so the order in which two layers
        // are asked about does not matter.
        _layerMask[a] &= ~(1u << b);
        _layerMask[b] &= ~(1u << a);
    } else {
        _layerMask[a] |= 1u << b;
        _layerMask[b] |= 1u << a;
    }
    // The table decides which shapes may pair, so every live shape needs a new search, even one
    // that has not moved.
    for (uint32_t i = 0; i < _shapes.size(); ++i)
        if (_shapes[i].alive) MarkUnsearched(i);
}

bool PhysicsScene::GetIgnoreLayerCollision(int a, int b) const {
    return !LayersCollide(a, b);
}

// Returns null for an index out of range, a free slot or an outdated generation. The pointer holds
// only until _bodies grows, so do not keep it across CreateBody.
PhysicsScene::Body* PhysicsScene::GetBody(BodyId id) {
    if (id.index >= _bodies.size()) return nullptr;
    Body& b = _bodies[id.index];
    return b.alive && b.generation == id.generation ? &b : nullptr;
}
const PhysicsScene::Body* PhysicsScene::GetBody(BodyId id) const {
    // Shares the lookup of the non-const version, which changes nothing itself.
    return const_cast<PhysicsScene*>(this)->GetBody(id);
}
PhysicsScene::Shape* PhysicsScene::GetShape(ShapeId id) {
    if (id.index >= _shapes.size()) return nullptr;
    Shape& s = _shapes[id.index];
    return s.alive && s.generation == id.generation ? &s : nullptr;
}
const PhysicsScene::Shape* PhysicsScene::GetShape(ShapeId id) const {
    return const_cast<PhysicsScene*>(this)->GetShape(id);
}

BodyId PhysicsScene::CreateBody(BodyType type, const Pose& pose, uint64_t userData) {
    const uint32_t index = TakeSlot(_bodies, _freeBodies);
    Body& b = _bodies[index];
    // The generation survives the reset; otherwise ids of the slot's former body could match the
    // new one.
    uint32_t gen = b.generation;
    b = Body{};
    b.generation = gen;
    b.alive = true;
    b.type = type;
    b.userData = userData;
    // ShapeWorldPose and the inertia code rely on the stored rotation being of unit length.
    b.pose = {pose.position, pose.rotation.normalized()};
    UpdateMassProperties(b);
    // Static bodies stay out of the moving and active lists.
    if (type != BodyType::Static) JoinMoving(index);
    ++_liveBodies;
    return {index, gen};
}

void PhysicsScene::DestroyBody(BodyId id) {
    Body* b = GetBody(id);
    if (!b) return;
    // A copy, because RemoveShape erases from the body's own list while this loop runs. The wheels
    // below are copied for the same reason.
    std::vector<uint32_t> shapes = b->shapes;
    for (uint32_t s : shapes) RemoveShape(MakeShapeId(s));
    std::vector<uint32_t> wheels = b->wheels;
    for (uint32_t w : wheels) DestroyWheel({w, _wheels[w].generation});
    // Out of its ring first: what rested on it wakes to fall.
    WakeBody(*b);
    // Must follow the wake-up, which can put the body back among the active ones; leaving takes it
    // out of both lists.
    if (b->type != BodyType::Static) LeaveMoving(id.index);
    b->alive = false;
    // From here on every id handed out for this body fails the generation check.
    ++b->generation;
    _freeBodies.push_back(id.index);
    --_liveBodies;
}

bool PhysicsScene::IsValid(BodyId id) const {
    return GetBody(id) != nullptr;
}

BodyType PhysicsScene::GetBodyType(BodyId id) const {
    const Body* b = GetBody(id);
    // An unknown id reads as Static, so check IsValid where the difference matters.
    return b ? b->type : BodyType::Static;
}

// Moves the body between the lists and, when it becomes static or stops being so, its shapes
// between the trees. A pending kinematic target is dropped.
void PhysicsScene::SetBodyType(BodyId id, BodyType type) {
    Body* b = GetBody(id);
    if (!b || b->type == type) return;
    bool wasStatic = b->type == BodyType::Static;
    if (wasStatic && type != BodyType::Static) JoinMoving(id.index);
    if (!wasStatic && type == BodyType::Static) LeaveMoving(id.index);
    // Set before the calls below, which all read it: InsertProxy picks the tree by it, and
    // WakeBody will not reactivate a sleeper that has just become static.
    b->type = type;
    b->hasTarget = false;
    // Dynamic and kinematic shapes share the moving tree, so a change between those two keeps
    // boxes and pairs.
    if (wasStatic != (type == BodyType::Static)) {
        for (uint32_t s : b->shapes) {
            RemoveProxy(s);
            RemovePairsOf(s);
            InsertProxy(s);
        }
    }
    UpdateMassProperties(*b);
    WakeBody(*b);
    // Which pairs are allowed depends on the body type, so a search is due even where the boxes
    // stayed as they were.
    MarkUnsearched(*b);
}

uint64_t PhysicsScene::GetBodyUserData(BodyId id) const {
    const Body* b = GetBody(id);
    return b ? b->userData : 0;
}

// Places the body at once, without touching its velocity. Derived state follows in order: world
// inertia, tree membership, then shape poses and bounds.
void PhysicsScene::SetPose(BodyId id, const Pose& pose) {
    Body* b = GetBody(id);
    if (!b) return;
    // Taken before the pose is overwritten, since it is the difference between the two.
    const Vector3 jump = pose.position - b->pose.position;
    b->pose = {pose.position, UnitRotation(pose.rotation)};
    b->hasTarget = false;
    UpdateWorldInertia(*b);
    // Has to come before SyncShapes, which then moves the boxes in the tree they now belong to.
    if (b->type == BodyType::Static) LeaveStaticTree(*b);
    // A static placed anew every frame (a bird) is likely to go on the same way: its fat box
    // stretches along the jump, as a moving body's does along its velocity.
    SyncShapes(*b, b->type == BodyType::Static ? jump : Vector3::zero());
    if (b->type == BodyType::Static) {
        RefreshStatic(*b);
        // Statics moved every frame (the birds) mostly have nobody asleep to wake.
        if (_sleepingBodies > 0 && !b->shapes.empty()) {
            // The bounds are already those of the new place, so this wakes the sleepers the body
            // has been set down among.
            Aabb box = Aabb::Empty();
            for (uint32_t s : b->shapes) box = Aabb::Union(box, _shapes[s].bounds);
            WakeAround(box);
        }
    } else {
        WakeBody(*b);
    }
}

Pose PhysicsScene::GetPose(BodyId id) const {
    const Body* b = GetBody(id);
    return b ? b->pose : Pose{};
}

// For a kinematic body only the target is stored and the pose stays as it is for now; any other
// type is placed immediately.
void PhysicsScene::MoveKinematic(BodyId id, const Pose& target) {
    Body* b = GetBody(id);
    if (!b) return;
    if (b->type != BodyType::Kinematic) {
        SetPose(id, target);
        return;
    }
    b->hasTarget = true;
    b->target = {target.position, target.rotation.normalized()};
}

Vector3 PhysicsScene::GetVelocity(BodyId id) const {
    const Body* b = GetBody(id);
    return b ? b->v : Vector3{};
}
void PhysicsScene::SetVelocity(BodyId id, Vector3 v) {
    Body* b = GetBody(id);
    if (!b || b->type == BodyType::Static) return;
    b->v = v;
    // A zero velocity does not wake a sleeper, so clearing velocities leaves a resting pile at
    // rest.
    if (v.sqrMagnitude() > 0) WakeBody(*b);
}
Vector3 PhysicsScene::GetAngularVelocity(BodyId id) const {
    const Body* b = GetBody(id);
    return b ? b->w : Vector3{};
}
void PhysicsScene::SetAngularVelocity(BodyId id, Vector3 w) {
    Body* b = GetBody(id);
    if (!b || b->type == BodyType::Static) return;
    b->w = w;
    if (w.sqrMagnitude() > 0) WakeBody(*b);
}
Vector3 PhysicsScene::GetPointVelocity(BodyId id, Vector3 p) const {
    const Body* b = GetBody(id);
    if (!b) return {};
    Vector3 com = b->pose.TransformPoint(b->comLocal);
    // Linear velocity plus spin about the centre of mass, not the body's origin. At rest with w =
    // (0, 2, 0), a point 1 along x from the centre moves at (0, 0, -2).
    return b->v + Vector3::Cross(b->w, p - com);
}

void PhysicsScene::SetMass(BodyId id, float mass) {
    Body* b = GetBody(id);
    if (!b) return;
    // The floor keeps 1 / mass finite for zero or negative input.
    b->mass = std::max(1e-7f, mass);
    UpdateMassProperties(*b);
}
float PhysicsScene::GetMass(BodyId id) const {
    const Body* b = GetBody(id);
    return b ? b->mass : 0.0f;
}
void PhysicsScene::SetLinearDrag(BodyId id, float d) {
    if (Body* b = GetBody(id)) b->linearDrag = std::max(0.0f, d);
}
float PhysicsScene::GetLinearDrag(BodyId id) const {
    const Body* b = GetBody(id);
    return b ? b->linearDrag : 0.0f;
}
void PhysicsScene::SetAngularDrag(BodyId id, float d) {
    if (Body* b = GetBody(id)) b->angularDrag = std::max(0.0f, d);
}
float PhysicsScene::GetAngularDrag(BodyId id) const {
    const Body* b = GetBody(id);
    return b ? b->angularDrag : 0.0f;
}
void PhysicsScene::SetMaxAngularVelocity(BodyId id, float w) {
    if (Body* b = GetBody(id)) b->maxAngularVelocity = std::max(0.0f, w);
}
float PhysicsScene::GetMaxAngularVelocity(BodyId id) const {
    const Body* b = GetBody(id);
    return b ? b->maxAngularVelocity : 0.0f;
}
void PhysicsScene::SetUseGravity(BodyId id, bool on) {
    if (Body* b = GetBody(id)) {
        b->useGravity = on;
        // A sleeper must wake to respond to the change, for instance to start falling.
        WakeBody(*b);
    }
}
bool PhysicsScene::GetUseGravity(BodyId id) const {
    const Body* b = GetBody(id);
    return b && b->useGravity;
}
void PhysicsScene::SetCenterOfMass(BodyId id, Vector3 local) {
    if (Body* b = GetBody(id)) {
        // Marks the centre as chosen by hand, so later shape changes do not replace it with the
        // computed one. The inertia of the shapes is still taken about it.
        b->comSet = true;
        b->comLocal = local;
        UpdateMassProperties(*b);
    }
}
void PhysicsScene::ResetCenterOfMass(BodyId id) {
    if (Body* b = GetBody(id)) {
        // With the flag cleared, the update derives the centre from the shapes again.
        b->comSet = false;
        UpdateMassProperties(*b);
    }
}
Vector3 PhysicsScene::GetCenterOfMass(BodyId id) const {
    const Body* b = GetBody(id);
    return b ? b->comLocal : Vector3{};
}
Vector3 PhysicsScene::GetWorldCenterOfMass(BodyId id) const {
    const Body* b = GetBody(id);
    return b ? b->pose.TransformPoint(b->comLocal) : Vector3{};
}
void PhysicsScene::SetInertiaTensor(BodyId id, Vector3 moments, Quaternion rotation) {
    if (Body* b = GetBody(id)) {
        // Moments are given along the axes of the rotation. The flag keeps them through later
        // changes of mass or shapes until ResetInertiaTensor.
        b->inertiaSet = true;
        b->inertiaMoments = moments;
        b->inertiaRotation = rotation.normalized();
        UpdateMassProperties(*b);
    }
}
void PhysicsScene::ResetInertiaTensor(BodyId id) {
    if (Body* b = GetBody(id)) {
        b->inertiaSet = false;
        UpdateMassProperties(*b);
    }
}
Vector3 PhysicsScene::GetInertiaTensor(BodyId id) const {
    const Body* b = GetBody(id);
    return b ? b->inertiaMoments : Vector3{};
}
Quaternion PhysicsScene::GetInertiaTensorRotation(BodyId id) const {
    const Body* b = GetBody(id);
    return b ? b->inertiaRotation : Quaternion::identity();
}

// Forces add up in the body and do not change its velocity here, unlike the impulses below. Bodies
// that are not dynamic ignore both.
void PhysicsScene::AddForce(BodyId id, Vector3 f) {
    Body* b = GetBody(id);
    if (!b || b->type != BodyType::Dynamic) return;
    b->force += f;
    if (f.sqrMagnitude() > 0) WakeBody(*b);
}
void PhysicsScene::AddTorque(BodyId id, Vector3 t) {
    Body* b = GetBody(id);
    if (!b || b->type != BodyType::Dynamic) return;
    b->torque += t;
    if (t.sqrMagnitude() > 0) WakeBody(*b);
}
void PhysicsScene::AddForceAtPosition(BodyId id, Vector3 f, Vector3 p) {
    Body* b = GetBody(id);
    if (!b || b->type != BodyType::Dynamic) return;
    b->force += f;
    // The lever arm starts at the centre of mass: a force of (0, 10, 0) applied 0.5 along x from
    // it adds a torque of (0, 0, 5).
    b->torque += Vector3::Cross(p - b->pose.TransformPoint(b->comLocal), f);
    if (f.sqrMagnitude() > 0) WakeBody(*b);
}
void PhysicsScene::ApplyImpulse(BodyId id, Vector3 j) {
    Body* b = GetBody(id);
    if (!b || b->type != BodyType::Dynamic) return;
    // Takes effect on the velocity immediately: an impulse of 6 on a mass of 2 adds 3.
    b->v += j * b->invMass;
    WakeBody(*b);
}
void PhysicsScene::ApplyAngularImpulse(BodyId id, Vector3 j) {
    Body* b = GetBody(id);
    if (!b || b->type != BodyType::Dynamic) return;
    b->w += b->invInertiaWorld * j;
    WakeBody(*b);
}
void PhysicsScene::ApplyImpulseAtPosition(BodyId id, Vector3 j, Vector3 p) {
    Body* b = GetBody(id);
    if (!b || b->type != BodyType::Dynamic) return;
    b->v += j * b->invMass;
    // The inverse inertia is in world axes, so it must match the current rotation;
    // UpdateWorldInertia has to follow any change of pose.
    b->w += b->invInertiaWorld * Vector3::Cross(p - b->pose.TransformPoint(b->comLocal), j);
    WakeBody(*b);
}
bool PhysicsScene::IsSleeping(BodyId id) const {
    const Body* b = GetBody(id);
    return b && b->type == BodyType::Dynamic && !b->awake;
}
void PhysicsScene::Sleep(BodyId id) {
    Body* b = GetBody(id);
    if (!b || b->type != BodyType::Dynamic) return;
    if (b->awake) {
        // Passing its own index makes a ring of one, so the body sleeps without tying its waking
        // to others.
        FallAsleep(*b, id.index);
        Deactivate(id.index);
    }
    // Also done for a body already asleep, so forces gathered earlier do not act when it wakes.
    b->force = b->torque = Vector3::zero();
}
// Puts the body to sleep and links it into the ring of ringWith, or into one of its own when that
// is itself. It must be awake, or _sleepingBodies counts it twice. The caller takes it off the
// active list.
void PhysicsScene::FallAsleep(Body& b, uint32_t ringWith) {
    // The index comes from the address, so b must be an element of _bodies and not a copy.
    const uint32_t self = static_cast<uint32_t>(&b - _bodies.data());
    b.awake = false;
    ++_sleepingBodies;
    b.v = b.w = Vector3::zero();
    // The step state it will keep while it sleeps, as the steps it skips would have set it.
    b.startV = b.startW = Vector3::zero();
    b.startPose = b.pose;
    b.comWorld = b.pose.TransformPoint(b.comLocal);
    b.sleepNext = self;
    if (ringWith == self) return;
    Body& head = _bodies[ringWith];
    // Inserts right behind the head. If 3 is alone, adding 5 gives 3, 5 and back to 3; adding 7
    // then gives 3, 7, 5 and back to 3.
    b.sleepNext = head.sleepNext;
    head.sleepNext = self;
}
void PhysicsScene::WakeUp(BodyId id) {
    if (Body* b = GetBody(id)) WakeBody(*b);
}
// For a body already awake this only restarts the sleep timer. For a sleeper it walks the ring
// once, dissolving it and waking each member.
void PhysicsScene::WakeBody(Body& b) {
    if (!b.awake) {
        // The bodies that fell asleep with it wake with it: whatever touches one box of a resting
        // pile may move them all.
        const uint32_t self = static_cast<uint32_t>(&b - _bodies.data());
        uint32_t index = self;
        do {
            Body& m = _bodies[index];
            // Read before the link is reset to the body itself, or the walk would end at the first
            // member.
            const uint32_t next = m.sleepNext;
            m.sleepNext = index;
            if (!m.awake) {
                MarkUnsearched(m);
                --_sleepingBodies;
                m.awake = true;
                // Woken within a step, it starts from where it lay, as if it had been in all along.
                m.startV = m.v;
                m.startW = m.w;
                m.startPose = m.pose;
                m.comWorld = m.pose.TransformPoint(m.comLocal);
                // A sleeper that was just made static has left the lists and must not come back.
                if (m.type != BodyType::Static) Activate(index);
                // UnparkPairs reads this list to bring back the pairs that were parked while the
                // body slept.
                _woken.push_back(index);
            }
            m.sleepTime = 0.0f;
            index = next;
        } while (index != self);
    }
    b.awake = true;
    b.sleepTime = 0.0f;
}
void PhysicsScene::WakeAround(const Aabb& box) {
    // Statics moved every frame (the birds) mostly have nobody asleep to wake.
    if (_sleepingBodies == 0) return;
    // Waking touches lists and flags but no tree, so it can be done while the query runs. Only the
    // moving tree is searched, as statics do not sleep.
    _movingTree.Query(box, [&](uint32_t s) {
        Body& b = _bodies[_shapes[s].body];
        if (!b.awake) WakeBody(b);
        return true;
    });
}

// Derives mass data in dependent steps: centre of mass, inertia about that centre, principal axes,
// then the inverses. Rerun it after any change to type, mass or shapes.
void PhysicsScene::UpdateMassProperties(Body& b) {
    if (b.type != BodyType::Dynamic) {
        // Zero inverse mass and inertia mean that no impulse can change the body's motion, as if
        // it were infinitely heavy.
        b.invMass = 0.0f;
        b.invInertiaLocal = Matrix3x3{};
        b.invInertiaWorld = Matrix3x3{};
        if (!b.comSet) b.comLocal = Vector3::zero();
        // A static's world centre of mass is refreshed here, since the local one may just have
        // changed.
        if (b.type == BodyType::Static) RefreshStatic(b);
        return;
    }
    b.invMass = 1.0f / b.mass;
    // Uniform density over the solid, non-trigger shapes.
    float volume = 0.0f;
    Vector3 weighted;
    for (uint32_t si : b.shapes) {
        const Shape& s = _shapes[si];
        if (s.desc.isTrigger) continue;
        float v = s.desc.geometry.Volume();
        volume += v;
        weighted += s.desc.localPose.position * v;
    }
    // Volume-weighted mean of the shape positions: volumes 1 at x = 0 and 3 at x = 4 put the
    // centre at x = 3. Without solid volume it falls back to the body's origin.
    if (!b.comSet) b.comLocal = volume > 0 ? weighted / volume : Vector3::zero();
    if (!b.inertiaSet) {
        if (volume > 0) {
            Matrix3x3 total;
            for (uint32_t si : b.shapes) {
                const Shape& s = _shapes[si];
                if (s.desc.isTrigger) continue;
                float v = s.desc.geometry.Volume();
                if (v <= 0) continue;
                // Each shape takes mass by its share of the volume: of a mass of 8, volumes 1 and
                // 3 get 2 and 6.
                float m = b.mass * v / volume;
                Matrix3x3 r = Matrix3x3::FromRotation(s.desc.localPose.rotation);
                // Turns the shape's own tensor into the body's axes; the point-mass term then
                // shifts it to the common centre of mass.
                Matrix3x3 local = r * s.desc.geometry.Inertia(m) * r.Transposed();
                total =
                    total + local + Matrix3x3::PointMassInertia(m, s.desc.localPose.position - b.comLocal);
            }
            total.Diagonalize(b.inertiaMoments, b.inertiaRotation);
        } else {
            // A body with no solid volume, such as one with only triggers, still gets finite
            // moments, so torques can turn it.
            b.inertiaMoments = {1, 1, 1};
            b.inertiaRotation = Quaternion::identity();
        }
    }
    Vector3 inv;
    // A vanishing moment gives an inverse of zero, which locks rotation about that axis instead of
    // dividing by almost nothing.
    for (int i = 0; i < 3; ++i) inv[i] = b.inertiaMoments[i] > 1e-12f ? 1.0f / b.inertiaMoments[i] : 0.0f;
    Matrix3x3 r = Matrix3x3::FromRotation(b.inertiaRotation);
    // Rotates the diagonal inverse from the principal axes back into the body's axes.
    b.invInertiaLocal = r * Matrix3x3::Diagonal(inv) * r.Transposed();
    UpdateWorldInertia(b);
}

// Turns the body-space inverse into world axes; needed after each change of rotation or of the
// local inverse. Other body types keep their zero matrix.
void PhysicsScene::UpdateWorldInertia(Body& b) {
    if (b.type != BodyType::Dynamic) return;
    Matrix3x3 r = Matrix3x3::FromRotation(b.pose.rotation);
    b.invInertiaWorld = r * b.invInertiaLocal * r.Transposed();
}

// Recomputes poses and exact bounds from the body's pose, then moves the boxes in their trees.
// Only shapes whose box was refitted are searched again; the rest are still covered by the old
// box. The displacement stretches the box ahead along the path.
void PhysicsScene::SyncShapes(Body& b, Vector3 displacement) {
    for (uint32_t si : b.shapes) {
        Shape& s = _shapes[si];
        s.worldPose = ShapeWorldPose(b, s);
        s.bounds = s.desc.geometry.ComputeAabb(s.worldPose);
        // A shape without a box in a tree still has its pose and bounds refreshed.
        if (s.proxy == AabbTree::Null) continue;
        bool refitted = false;
        switch (s.tree) {
            case TreeKind::Static:
                refitted = _staticTree.Move(s.proxy, s.bounds, kStaticMargin);
                break;
            case TreeKind::Moved:
                // Placed anew each frame, it stretches further ahead along its path than a body
                // does, and is re-inserted less often.
                refitted = _movedTree.Move(s.proxy, s.bounds, kMovedMargin, displacement * 2.0f);
                break;
            case TreeKind::Moving:
                refitted = _movingTree.Move(s.proxy, s.bounds, kMovingMargin, displacement);
                break;
        }
        if (refitted) MarkUnsearched(si);
    }
}

Pose PhysicsScene::ShapeWorldPose(const Body& b, const Shape& s) {
    // Most shapes sit at their body's origin: the body's pose (kept normalised) is theirs.
    const Pose& local = s.desc.localPose;
    const Quaternion& q = local.rotation;
    // Compared exactly on purpose: a nearly identity pose takes the full product below, so nothing
    // is rounded away.
    if (local.position == Vector3::zero() && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f)
        return b.pose;
    return b.pose * local;
}

// Statics are not in the list of moving bodies, so their per-step state is refreshed here whenever
// their pose or centre changes.
void PhysicsScene::RefreshStatic(Body& b) {
    b.startV = b.v;
    b.startW = b.w;
    b.startPose = b.pose;
    b.comWorld = b.pose.TransformPoint(b.comLocal);
}

// Kept in index order: the step goes through bodies as it always did, whichever joined when.
void PhysicsScene::JoinMoving(uint32_t index) {
    // There is no check for duplicates: the index must not be in the list yet, so call this only
    // for new or formerly static bodies.
    _movingBodies.insert(std::lower_bound(_movingBodies.begin(), _movingBodies.end(), index), index);
    // Nothing joins asleep: only a dynamic body falls asleep, and only while it moves.
    Activate(index);
}

void PhysicsScene::LeaveMoving(uint32_t index) {
    auto it = std::lower_bound(_movingBodies.begin(), _movingBodies.end(), index);
    if (it != _movingBodies.end() && *it == index) _movingBodies.erase(it);
    Deactivate(index);
}

// Harmless to repeat: an index already present is not inserted twice, and the list stays sorted
// for the binary search.
void PhysicsScene::Activate(uint32_t index) {
    auto it = std::lower_bound(_activeBodies.begin(), _activeBodies.end(), index);
    if (it == _activeBodies.end() || *it != index) _activeBodies.insert(it, index);
}

// Does nothing for a body that is already out, such as a sleeper being destroyed.
void PhysicsScene::Deactivate(uint32_t index) {
    auto it = std::lower_bound(_activeBodies.begin(), _activeBodies.end(), index);
    if (it != _activeBodies.end() && *it == index) _activeBodies.erase(it);
}

void PhysicsScene::MarkUnsearched(uint32_t si) {
    Shape& s = _shapes[si];
    // The flag keeps a shape from being queued twice, however many edits it sees between searches.
    if (!s.searched) return;
    s.searched = false;
    _unsearched.push_back(si);
}

void PhysicsScene::MarkUnsearched(const Body& b) {
    for (uint32_t si : b.shapes) MarkUnsearched(si);
}

void PhysicsScene::LeaveStaticTree(Body& b) {
    // The static tree is built for things that stay put; a static that moves once (a bird's
    // collider, a carried prop) is likely to move again, and the moving tree's fat boxes
    // absorb small moves without a re-insert.
    for (uint32_t si : b.shapes) {
        Shape& s = _shapes[si];
        // Shapes already in another tree are left alone, so repeated placements cost only this
        // check.
        if (s.tree != TreeKind::Static || s.proxy == AabbTree::Null) continue;
        _staticTree.Remove(s.proxy);
        s.tree = TreeKind::Moved;
        // The bounds are still those of the old place; SetPose calls SyncShapes right after, which
        // moves the box to the new one.
        s.proxy = _movedTree.Insert(s.bounds.Expanded(kMovedMargin), si, LayerBit(s));
        MarkUnsearched(si);
    }
}

// Computes pose and bounds and enters the shape in the tree for its body's type. An earlier proxy
// must be removed first, or its leaf would stay behind. A static shape that had gone to the moved
// tree returns to the static one here.
void PhysicsScene::InsertProxy(uint32_t si) {
    Shape& s = _shapes[si];
    const Body& b = _bodies[s.body];
    s.worldPose = ShapeWorldPose(b, s);
    s.bounds = s.desc.geometry.ComputeAabb(s.worldPose);
    s.tree = b.type == BodyType::Static ? TreeKind::Static : TreeKind::Moving;
    if (s.tree == TreeKind::Static)
        s.proxy = _staticTree.Insert(s.bounds.Expanded(kStaticMargin), si, LayerBit(s));
    else
        s.proxy = _movingTree.Insert(s.bounds.Expanded(kMovingMargin), si, LayerBit(s));
    MarkUnsearched(si);
}

void PhysicsScene::RemoveProxy(uint32_t si) {
    Shape& s = _shapes[si];
    if (s.proxy == AabbTree::Null) return;
    // The proxy is only meaningful in the tree that s.tree names, so remove it before that field
    // changes.
    TreeOf(s).Remove(s.proxy);
    s.proxy = AabbTree::Null;
}

// Frees all pairs of the shape, then sweeps their slots out of both order lists. The sweep must
// happen before a slot is reused, or a stale entry would point at a different, live pair.
void PhysicsScene::RemovePairsOf(uint32_t si) {
    if (si >= _pairsOfShape.size() || _pairsOfShape[si].empty()) return;
    while (!_pairsOfShape[si].empty()) FreePair(_pairsOfShape[si].back());
    auto dead = [&](uint32_t slot) { return !_pairSlots[slot].alive; };
    _pairOrder.erase(std::remove_if(_pairOrder.begin(), _pairOrder.end(), dead), _pairOrder.end());
    _newPairs.erase(std::remove_if(_newPairs.begin(), _newPairs.end(), dead), _newPairs.end());
}

uint32_t PhysicsScene::FindOrAddPair(uint32_t a, uint32_t b) {
    // The older shape always comes first, so asking for (a, b) or (b, a) finds the same pair.
    // Serials are used because slot indices get recycled.
    if (_shapes[a].serial > _shapes[b].serial) std::swap(a, b);
    const size_t needed = std::max(a, b) + size_t(1);
    // Resized before the two references below are taken, as growing would invalidate them.
    if (_pairsOfShape.size() < needed) _pairsOfShape.resize(std::max(needed, _shapes.size()));
    const std::vector<uint32_t>& la = _pairsOfShape[a];
    const std::vector<uint32_t>& lb = _pairsOfShape[b];
    // A pair is on both shapes' lists, so searching the shorter one is enough.
    for (uint32_t slot : la.size() <= lb.size() ? la : lb) {
        const Pair& p = _pairSlots[slot];
        if (p.shapeA == a && p.shapeB == b) return slot;
    }
    const uint32_t slot = TakeSlot(_pairSlots, _freePairs);
    Pair& p = _pairSlots[slot];
    p = Pair{};
    p.alive = true;
    p.shapeA = a;
    p.shapeB = b;
    p.bodyA = _shapes[a].body;
    p.bodyB = _shapes[b].body;
    // Contacts lie in a parallel array under the same slot number, so it must grow along with the
    // pairs; the entry is then cleared of a former pair's data.
    if (_pairContacts.size() < _pairSlots.size()) _pairContacts.resize(_pairSlots.size());
    _pairContacts[slot] = PairContact{};
    p.trigger = _shapes[a].desc.isTrigger || _shapes[b].desc.isTrigger;
    _pairsOfShape[a].push_back(slot);
    _pairsOfShape[b].push_back(slot);
    // Waits here until MergeNewPairs puts it at its sorted place in _pairOrder.
    _newPairs.push_back(slot);
    return slot;
}

// Off both shapes' lists and back to the free slots; the caller takes it out of _pairOrder.
void PhysicsScene::FreePair(uint32_t slot) {
    Pair& p = _pairSlots[slot];
    for (uint32_t shape : {p.shapeA, p.shapeB}) {
        std::vector<uint32_t>& list = _pairsOfShape[shape];
        // FindOrAddPair enters each pair in both lists, so the slot is found. The last entry takes
        // its place: freeing 4 from 4, 9, 2 leaves 2, 9.
        auto it = std::find(list.begin(), list.end(), slot);
        *it = list.back();
        list.pop_back();
    }
    p.alive = false;
    _freePairs.push_back(slot);
}

// The resting pairs of bodies woken since the last search come back into _pairOrder, in its order.
void PhysicsScene::UnparkPairs() {
    if (_woken.empty()) return;
    for (uint32_t bi : _woken) {
        for (uint32_t si : _bodies[bi].shapes) {
            if (si >= _pairsOfShape.size()) continue;
            for (uint32_t slot : _pairsOfShape[si]) {
                Pair& p = _pairSlots[slot];
                // Clearing the flag at the first visit keeps a pair from being added twice when
                // both of its bodies woke.
                if (!p.parked) continue;
                p.parked = false;
                _unparked.push_back(slot);
            }
        }
    }
    _woken.clear();
    if (_unparked.empty()) return;
    auto byKey = [&](uint32_t x, uint32_t y) { return PairKey(_pairSlots[x]) < PairKey(_pairSlots[y]); };
    std::sort(_unparked.begin(), _unparked.end(), byKey);
    _mergedOrder.resize(_pairOrder.size() + _unparked.size());
    // Both inputs are sorted by the same key, so one linear pass keeps the order. The swap
    // afterwards leaves the old storage for the next merge.
    std::merge(_pairOrder.begin(), _pairOrder.end(), _unparked.begin(), _unparked.end(), _mergedOrder.begin(),
               byKey);
    _pairOrder.swap(_mergedOrder);
    _unparked.clear();
}

void PhysicsScene::MergeNewPairs() {
    if (_newPairs.empty()) return;
    auto byKey = [&](uint32_t x, uint32_t y) { return PairKey(_pairSlots[x]) < PairKey(_pairSlots[y]); };
    // Only the new pairs are sorted, then merged into the sorted rest: keys 7 and 3 joining 2, 5,
    // 9 give 2, 3, 5, 7, 9.
    std::sort(_newPairs.begin(), _newPairs.end(), byKey);
    _mergedOrder.resize(_pairOrder.size() + _newPairs.size());
    std::merge(_pairOrder.begin(), _pairOrder.end(), _newPairs.begin(), _newPairs.end(), _mergedOrder.begin(),
               byKey);
    _pairOrder.swap(_mergedOrder);
    _newPairs.clear();
}

ShapeId PhysicsScene::AddShape(BodyId bodyId, const ShapeDesc& desc) {
    Body* b = GetBody(bodyId);
    if (!b) return {};
    const uint32_t index = TakeSlot(_shapes, _freeShapes);
    b = GetBody(bodyId);
    Shape& s = _shapes[index];
    uint32_t gen = s.generation;
    s = Shape{};
    s.generation = gen;
    s.alive = true;
    // Serials only grow while slots are reused, so they tell which of two shapes is older.
    s.serial = _nextShapeSerial++;
    s.body = bodyId.index;
    s.desc = desc;
    s.desc.layer &= 31;
    b->shapes.push_back(index);
    // Comes before the wake-up below, which needs the bounds computed here.
    InsertProxy(index);
    UpdateMassProperties(*b);
    WakeBody(*b);
    // Waking a static body does not reach its neighbours, so sleepers near the new shape are woken
    // through its bounds.
    if (b->type == BodyType::Static) WakeAround(s.bounds);
    return {index, gen};
}

void PhysicsScene::RemoveShape(ShapeId id) {
    Shape* s = GetShape(id);
    if (!s) return;
    Body& b = _bodies[s->body];
    // Wakes what may have rested on the static shape, now that its support goes.
    if (b.type == BodyType::Static) WakeAround(s->bounds);
    RemoveProxy(id.index);
    RemovePairsOf(id.index);
    // Off the body's list before the mass update, so the shape no longer counts.
    b.shapes.erase(std::remove(b.shapes.begin(), b.shapes.end(), id.index), b.shapes.end());
    s->alive = false;
    ++s->generation;
    _freeShapes.push_back(id.index);
    UpdateMassProperties(b);
    WakeBody(b);
}

bool PhysicsScene::IsValid(ShapeId id) const {
    return GetShape(id) != nullptr;
}

BodyId PhysicsScene::GetShapeBody(ShapeId id) const {
    const Shape* s = GetShape(id);
    return s ? MakeBodyId(s->body) : BodyId{};
}

const ShapeDesc& PhysicsScene::GetShapeDesc(ShapeId id) const {
    // A shared default stands in for an invalid id, so the returned reference can always be read.
    // A reference to a real shape holds only until _shapes grows.
    static const ShapeDesc none{};
    const Shape* s = GetShape(id);
    return s ? s->desc : none;
}

void PhysicsScene::SetShapeLocalPose(ShapeId id, const Pose& local) {
    Shape* s = GetShape(id);
    if (!s) return;
    s->desc.localPose = local;
    Body& b = _bodies[s->body];
    // Taking the box out and inserting it again recomputes pose and bounds and queues a search,
    // while existing pairs stay in place.
    RemoveProxy(id.index);
    InsertProxy(id.index);
    UpdateMassProperties(b);
    WakeBody(b);
}

void PhysicsScene::SetShapeGeometry(ShapeId id, const ShapeGeometry& g) {
    Shape* s = GetShape(id);
    if (!s) return;
    // Stored before the re-insert, which computes the bounds from it, and before the mass update,
    // which reads its volume.
    s->desc.geometry = g;
    Body& b = _bodies[s->body];
    RemoveProxy(id.index);
    InsertProxy(id.index);
    UpdateMassProperties(b);
    WakeBody(b);
}

void PhysicsScene::SetShapeTrigger(ShapeId id, bool trigger) {
    Shape* s = GetShape(id);
    if (!s || s->desc.isTrigger == trigger) return;
    s->desc.isTrigger = trigger;
    // A pair fixes its trigger flag when it is created, so the old pairs are dropped and found
    // anew.
    RemovePairsOf(id.index);
    MarkUnsearched(id.index);
    // Triggers carry no mass, so the switch can shift the centre and the inertia.
    UpdateMassProperties(_bodies[s->body]);
    WakeBody(_bodies[s->body]);
}

void PhysicsScene::SetShapeLayer(ShapeId id, int layer) {
    Shape* s = GetShape(id);
    if (!s) return;
    s->desc.layer = layer & 31;
    // The box does not change, so updating the layer bits in the tree saves a re-insert.
    if (s->proxy != AabbTree::Null) TreeOf(*s).SetLayers(s->proxy, LayerBit(*s));
    MarkUnsearched(id.index);
}

void PhysicsScene::SetShapeMaterial(ShapeId id, float friction, float bounciness) {
    if (Shape* s = GetShape(id)) {
        // Friction has no upper limit, while bounciness is held within 0 to 1.
        s->desc.friction = std::max(0.0f, friction);
        s->desc.bounciness = std::clamp(bounciness, 0.0f, 1.0f);
    }
}

Aabb PhysicsScene::GetShapeBounds(ShapeId id) const {
    const Shape* s = GetShape(id);
    return s ? s->bounds : Aabb{};
}

Pose PhysicsScene::GetShapeWorldPose(ShapeId id) const {
    const Shape* s = GetShape(id);
    return s ? s->worldPose : Pose{};
}

// A wheel belongs to its body but has no box in the trees and no share in the mass. DestroyBody
// removes it along with the body.
WheelId PhysicsScene::CreateWheel(BodyId bodyId, const WheelDesc& desc) {
    Body* b = GetBody(bodyId);
    if (!b) return {};
    const uint32_t index = TakeSlot(_wheels, _freeWheels);
    Wheel& w = _wheels[index];
    uint32_t gen = w.generation;
    w = Wheel{};
    w.generation = gen;
    w.alive = true;
    w.body = bodyId.index;
    w.desc = desc;
    b->wheels.push_back(index);
    return {index, gen};
}

void PhysicsScene::DestroyWheel(WheelId id) {
    // Destroying a wheel twice is harmless, as the first call outdates the id.
    if (!IsValid(id)) return;
    Wheel& w = _wheels[id.index];
    Body& b = _bodies[w.body];
    b.wheels.erase(std::remove(b.wheels.begin(), b.wheels.end(), id.index), b.wheels.end());
    w.alive = false;
    ++w.generation;
    _freeWheels.push_back(id.index);
}

bool PhysicsScene::IsValid(WheelId id) const {
    return id.index < _wheels.size() && _wheels[id.index].alive &&
           _wheels[id.index].generation == id.generation;
}

WheelDesc& PhysicsScene::GetWheelDesc(WheelId id) {
    // The id must be valid: there is no fallback as in GetShapeDesc. The reference lets the caller
    // edit in place, but CreateWheel may invalidate it.
    assert(IsValid(id));
    return _wheels[id.index].desc;
}

WheelState& PhysicsScene::GetWheelState(WheelId id) {
    assert(IsValid(id));
    return _wheels[id.index].state;
}

bool PhysicsScene::ShouldPair(const Shape& a, const Shape& b) const {
    // Shapes of one body move together and never collide with each other.
    if (a.body == b.body) return false;
    const Body& ba = _bodies[a.body];
    const Body& bb = _bodies[b.body];
    if (!LayersCollide(a.desc.layer, b.desc.layer)) return false;
    bool trigger = a.desc.isTrigger || b.desc.isTrigger;
    // A trigger pair needs just one side that moves, whereas two solid kinematic bodies are
    // refused below because neither can be pushed.
    if (trigger) return IsMoving(ba) || IsMoving(bb);
    // Solid contacts need something that can be pushed.
    return ba.type == BodyType::Dynamic || bb.type == BodyType::Dynamic;
}

}  // namespace engine
