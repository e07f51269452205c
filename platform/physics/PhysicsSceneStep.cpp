// The simulation step of PhysicsScene: pairs, contacts, solver, sweeps, sleeping and events.
#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/physics/Narrowphase.h"
#include "platform/physics/PhysicsScene.h"

namespace engine {

namespace {

Quaternion IntegrateRotation(Quaternion q, Vector3 dTheta) {
    Quaternion dq{dTheta.x * 0.5f, dTheta.y * 0.5f, dTheta.z * 0.5f, 0.0f};
    Quaternion r = dq * q;
    return Quaternion{q.x + r.x, q.y + r.y, q.z + r.z, q.w + r.w}.normalized();
}

// Angular velocity that turns a into b within dt.
Vector3 AngularVelocityBetween(Quaternion a, Quaternion b, float dt) {
    Quaternion d = b * Quaternion::Inverse(a);
    if (d.w < 0) d = {-d.x, -d.y, -d.z, -d.w};
    Vector3 axis{d.x, d.y, d.z};
    float s = axis.magnitude();
    if (s < 1e-7f) return Vector3::zero();
    float angle = 2.0f * Mathf::Atan2(s, d.w);
    return axis * (angle / (s * dt));
}

float EffectiveMassInverse(float imA, const Matrix3x3& iA, Vector3 rA, float imB, const Matrix3x3& iB,
                           Vector3 rB, Vector3 dir) {
    Vector3 ca = Vector3::Cross(rA, dir), cb = Vector3::Cross(rB, dir);
    return imA + imB + Vector3::Dot(ca, iA * ca) + Vector3::Dot(cb, iB * cb);
}

}  // namespace

inline PhysicsScene::SolverAxis PhysicsScene::SolverAxis::Make(float imA, const Matrix3x3& iA, Vector3 rA,
                                                               float imB, const Matrix3x3& iB, Vector3 rB,
                                                               Vector3 dir) {
    SolverAxis a;
    a.dir = dir;
    a.armA = Vector3::Cross(rA, dir);
    a.armB = Vector3::Cross(rB, dir);
    a.turnA = iA * a.armA;
    a.turnB = iB * a.armB;
    float k = imA + imB + Vector3::Dot(a.armA, a.turnA) + Vector3::Dot(a.armB, a.turnB);
    a.mass = k > 0 ? 1.0f / k : 0.0f;
    return a;
}

void PhysicsScene::Step(float dt) {
    _contactEvents.clear();
    _triggerEvents.clear();
    if (!(dt > 0.0f)) return;
    _dt = dt;
    StartStep(dt);
    UpdateWheels(dt);
    ApplyForces(dt);
    FindPairs();
    UpdateContacts();
    SolveVelocities(dt);
    IntegratePositions(dt);
    SolvePositions();
    SweepFastBodies();
    FinishStep();
    UpdateSleep(dt);
    ReportEvents();
}

void PhysicsScene::StartStep(float dt) {
    // Statics keep their step state up to date as they are placed, so a step costs nothing per static.
    for (uint32_t bi : _activeBodies) {
        Body& b = _bodies[bi];
        b.startV = b.v;
        b.startW = b.w;
        b.startPose = b.pose;
        b.comWorld = b.pose.TransformPoint(b.comLocal);
        if (b.type == BodyType::Kinematic) {
            // Kinematic bodies move only towards their target; the velocity they push with follows from it.
            if (b.hasTarget) {
                Vector3 targetCom = b.target.TransformPoint(b.comLocal);
                b.v = (targetCom - b.comWorld) / dt;
                b.w = AngularVelocityBetween(b.pose.rotation, b.target.rotation, dt);
            } else {
                b.v = b.w = Vector3::zero();
            }
        }
    }
}

void PhysicsScene::ApplyForces(float dt) {
    for (uint32_t bi : _activeBodies) {
        Body& b = _bodies[bi];
        if (b.type != BodyType::Dynamic || !b.awake) continue;
        Vector3 g = b.useGravity ? _settings.gravity : Vector3::zero();
        b.v += (g + b.force * b.invMass) * dt;
        b.w += (b.invInertiaWorld * b.torque) * dt;
        b.v *= std::max(0.0f, 1.0f - b.linearDrag * dt);
        b.w *= std::max(0.0f, 1.0f - b.angularDrag * dt);
        float wm = b.w.magnitude();
        if (wm > b.maxAngularVelocity && wm > 0) b.w *= b.maxAngularVelocity / wm;
    }
    for (uint32_t bi : _activeBodies) {
        Body& b = _bodies[bi];
        if (b.awake || b.type == BodyType::Kinematic) SyncShapes(b, b.v * dt);
    }
}

void PhysicsScene::FinishStep() {
    for (uint32_t bi : _activeBodies) {
        Body& b = _bodies[bi];
        b.force = b.torque = Vector3::zero();
        // A sleeping body has not moved since its shapes were last placed.
        if (b.type == BodyType::Dynamic && !b.awake) continue;
        if (b.type == BodyType::Kinematic) {
            // The pushing velocity was only for this step; a kinematic body keeps what it was given.
            b.v = b.startV;
            b.w = b.startW;
        }
        UpdateWorldInertia(b);
        SyncShapes(b, b.pose.position - b.startPose.position);
    }
}

void PhysicsScene::FindPairs() {
    UnparkPairs();
    // A pair holds while the two fat boxes overlap: exactly what a walk of the trees would find again.
    size_t kept = 0;
    for (uint32_t slot : _pairOrder) {
        Pair& p = _pairSlots[slot];
        // Pairs between resting things keep their state untouched, parked, until something wakes them.
        p.frozen = !Searches(_bodies[p.bodyA]) && !Searches(_bodies[p.bodyB]);
        if (p.frozen) {
            p.seen = true;
            p.parked = true;
            continue;
        }
        _pairOrder[kept++] = slot;
        const Shape& sa = _shapes[p.shapeA];
        const Shape& sb = _shapes[p.shapeB];
        p.seen = sa.proxy != AabbTree::Null && sb.proxy != AabbTree::Null &&
                 FatBox(sa).Overlaps(FatBox(sb)) && ShouldPair(sa, sb);
    }
    _pairOrder.resize(kept);
    auto touch = [&](uint32_t a, uint32_t b) {
        if (!ShouldPair(_shapes[a], _shapes[b])) return;
        const uint32_t slot = FindOrAddPair(a, b);
        Pair& p = _pairSlots[slot];
        p.seen = true;
        p.frozen = false;
    };
    // New pairs need a shape that changed; a searching one looks in both trees, a resting or
    // static one only for the searching shapes around it.
    for (uint32_t si : _unsearched) {
        Shape& s = _shapes[si];
        s.searched = true;
        if (!s.alive || s.proxy == AabbTree::Null) continue;
        const Aabb box = FatBox(s);
        // Layers this shape never meets hold no pair for it.
        const uint32_t meets = _layerMask[s.desc.layer & 31];
        if (Searches(_bodies[s.body])) {
            for (const AabbTree* tree : {&_staticTree, &_movedTree})
                tree->Query(box, meets, [&](uint32_t other) {
                    touch(si, other);
                    return true;
                });
            _movingTree.Query(box, meets, [&](uint32_t other) {
                if (other != si) touch(si, other);
                return true;
            });
        } else {
            _movingTree.Query(box, meets, [&](uint32_t other) {
                if (other != si && Searches(_bodies[_shapes[other].body])) touch(other, si);
                return true;
            });
        }
    }
    _unsearched.clear();
    MergeNewPairs();
}

uint32_t PhysicsScene::PlaceSolverBody(uint32_t index) {
    uint32_t& slot = _solverBodyOf[index];
    if (slot == ~0u) {
        const Body& b = _bodies[index];
        SolverBody sb;
        sb.v = b.v;
        sb.w = b.w;
        if (b.type == BodyType::Dynamic) sb.invMass = b.invMass;
        slot = static_cast<uint32_t>(_solverBodies.size());
        _solverBodies.push_back(sb);
        _solverBodyIndex.push_back(index);
    }
    return slot;
}

void PhysicsScene::UpdateContacts() {
    _solverPairs.clear();
    _solverBodies.clear();
    _solverPoints.clear();
    _solverPacked.clear();
    _solverBodyIndex.clear();
    // Left all unset by the last solve, so a step costs nothing per body that touches nothing.
    _solverBodyOf.resize(_bodies.size(), ~0u);
    for (uint32_t slot : _pairOrder) {
        Pair& p = _pairSlots[slot];
        if (!p.seen || p.frozen) continue;
        ContactManifold m;
        if (!CollidePair(p, m)) continue;
        Body& ba = _bodies[_shapes[p.shapeA].body];
        Body& bb = _bodies[_shapes[p.shapeB].body];
        // Something moving touches a sleeping body: it joins the simulation.
        if (ba.type == BodyType::Dynamic && !ba.awake) WakeBody(ba);
        if (bb.type == BodyType::Dynamic && !bb.awake) WakeBody(bb);
        PairContact& c = _pairContacts[slot];
        MatchWarmStart(p, c, m, ba, bb);
        PrepareSolverPoints(p, c, m, ba, bb);
        _solverPairs.push_back(slot);
    }
}

bool PhysicsScene::CollidePair(Pair& p, ContactManifold& m) {
    const Shape& sa = _shapes[p.shapeA];
    const Shape& sb = _shapes[p.shapeB];
    if (p.trigger) {
        // Shapes lie within their bounds: bounds apart, the shapes are apart too.
        p.active = sa.bounds.Overlaps(sb.bounds) &&
                   Narrowphase::Overlap(sa.desc.geometry, sa.worldPose, sb.desc.geometry, sb.worldPose);
        return false;
    }
    // Solids whose bounds stand further apart than the contact offset cannot touch; most pairs
    // of a crowd are neighbours whose fat boxes meet while the shapes keep their distance.
    if (sa.desc.geometry.IsConvex() && sb.desc.geometry.IsConvex() &&
        !sa.bounds.Expanded(_settings.contactOffset).Overlaps(sb.bounds)) {
        p.active = false;
        p.pointCount = 0;
        return false;
    }
    Narrowphase::Collide(sa.desc.geometry, sa.worldPose, sb.desc.geometry, sb.worldPose,
                         _settings.contactOffset, m);
    p.active = m.count > 0;
    if (!p.active) p.pointCount = 0;
    return p.active;
}

void PhysicsScene::MatchWarmStart(Pair& p, PairContact& c, const ContactManifold& m, const Body& ba,
                                  const Body& bb) {
    const Shape& sa = _shapes[p.shapeA];
    const Shape& sb = _shapes[p.shapeB];
    c.friction = 0.5f * (sa.desc.friction + sb.desc.friction);
    c.restitution = 0.5f * (sa.desc.bounciness + sb.desc.bounciness);
    c.relativeVelocity = ba.startV - bb.startV;
    PairPoint old[ContactManifold::Kept];
    const int oldCount = p.pointCount;
    for (int i = 0; i < oldCount; ++i) old[i] = c.points[i];
    p.pointCount = m.count;
    for (int i = 0; i < m.count; ++i) {
        const ManifoldPoint& mp = m.points[i];
        PairPoint& pp = c.points[i];
        pp = PairPoint{};
        pp.normal = mp.normal;
        pp.separation = mp.separation;
        pp.localA = ba.pose.InverseTransformPoint(mp.PointA());
        pp.localB = bb.pose.InverseTransformPoint(mp.pointB);
        // Warm start from the previous step's point at the same place on B.
        float bestD = 0.05f * 0.05f;
        for (int k = 0; k < oldCount; ++k) {
            float d = (old[k].localB - pp.localB).sqrMagnitude();
            if (d < bestD) {
                bestD = d;
                pp.normalImpulse = old[k].normalImpulse;
                pp.frictionImpulse =
                    old[k].frictionImpulse - mp.normal * Vector3::Dot(old[k].frictionImpulse, mp.normal);
            }
        }
    }
}

void PhysicsScene::PrepareSolverPoints(const Pair& p, const PairContact& c, const ContactManifold& m,
                                       const Body& ba, const Body& bb) {
    const float dt = _dt;
    const float imA = ba.type == BodyType::Dynamic ? ba.invMass : 0.0f;
    const float imB = bb.type == BodyType::Dynamic ? bb.invMass : 0.0f;
    const Matrix3x3 zero;
    const Matrix3x3& iA = ba.type == BodyType::Dynamic ? ba.invInertiaWorld : zero;
    const Matrix3x3& iB = bb.type == BodyType::Dynamic ? bb.invInertiaWorld : zero;
    SolverPair packed;
    packed.a = PlaceSolverBody(_shapes[p.shapeA].body);
    packed.b = PlaceSolverBody(_shapes[p.shapeB].body);
    packed.first = static_cast<int>(_solverPoints.size());
    packed.count = m.count;
    packed.friction = c.friction;
    for (int i = 0; i < m.count; ++i) {
        const ManifoldPoint& mp = m.points[i];
        const PairPoint& pp = c.points[i];
        SolverPoint sp;
        sp.normalImpulse = pp.normalImpulse;
        const Vector3 at = mp.pointB - mp.normal * (0.5f * mp.separation);
        Vector3 rA = at - ba.comWorld;
        Vector3 rB = at - bb.comWorld;
        sp.normal = SolverAxis::Make(imA, iA, rA, imB, iB, rB, pp.normal);
        Vector3 vrel = bb.v + Vector3::Cross(bb.w, rB) - ba.v - Vector3::Cross(ba.w, rA);
        Vector3 vt = vrel - pp.normal * Vector3::Dot(vrel, pp.normal);
        // Divided by its length here rather than through normalized(), which is not inlined:
        // a sliding speed above 1e-3 is long enough for normalized() to give the same.
        const float vt2 = vt.sqrMagnitude();
        Vector3 t1 = vt2 > 1e-6f ? vt / vt.magnitude() : Geometry::AnyPerpendicular(pp.normal);
        sp.t1 = SolverAxis::Make(imA, iA, rA, imB, iB, rB, t1);
        sp.t2 = SolverAxis::Make(imA, iA, rA, imB, iB, rB, Vector3::Cross(pp.normal, t1));
        // The carried friction lies in the contact plane, which t1 and t2 span.
        sp.friction1 = Vector3::Dot(pp.frictionImpulse, sp.t1.dir);
        sp.friction2 = Vector3::Dot(pp.frictionImpulse, sp.t2.dir);
        float vn = Vector3::Dot(vrel, pp.normal);
        if (mp.separation > _settings.linearSlop) {
            // Still apart: allow closing the gap within this step, no more.
            sp.velocityTarget = -mp.separation / dt;
        } else if (vn < -_settings.bounceThreshold) {
            sp.velocityTarget = -c.restitution * vn;
        } else {
            sp.velocityTarget = 0.0f;
        }
        _solverPoints.push_back(sp);
    }
    _solverPacked.push_back(packed);
}

// The solver's pairs by island: bodies that cannot be pushed keep their velocities through the
// whole solve, so islands touching only through them are independent, and solving one island's
// pairs through all iterations before the next gives what going through every pair each
// iteration gives, while an island's points stay in the cache from one iteration to the next.
void PhysicsScene::GroupSolverIslands() {
    const uint32_t bodies = static_cast<uint32_t>(_solverBodies.size());
    auto pushed = [&](uint32_t slot) { return _bodies[_solverBodyIndex[slot]].type == BodyType::Dynamic; };
    _solverIsland.resize(bodies);
    for (uint32_t i = 0; i < bodies; ++i) _solverIsland[i] = i;
    auto root = [&](uint32_t x) {
        while (_solverIsland[x] != x) x = _solverIsland[x] = _solverIsland[_solverIsland[x]];
        return x;
    };
    for (const SolverPair& sp : _solverPacked) {
        if (!pushed(sp.a) || !pushed(sp.b)) continue;
        const uint32_t ra = root(sp.a), rb = root(sp.b);
        if (ra != rb) _solverIsland[std::max(ra, rb)] = std::min(ra, rb);
    }
    // A counting sort by island, each island's pairs in their own order.
    _islandStart.assign(bodies + 1, 0);
    _pairIsland.resize(_solverPacked.size());
    for (size_t k = 0; k < _solverPacked.size(); ++k) {
        const SolverPair& sp = _solverPacked[k];
        _pairIsland[k] = root(pushed(sp.a) ? sp.a : sp.b);
        ++_islandStart[_pairIsland[k] + 1];
    }
    for (uint32_t i = 0; i < bodies; ++i) _islandStart[i + 1] += _islandStart[i];
    _islandPairs.resize(_solverPacked.size());
    _islandFill.assign(_islandStart.begin(), _islandStart.end() - 1);
    for (size_t k = 0; k < _solverPacked.size(); ++k)
        _islandPairs[_islandFill[_pairIsland[k]]++] = static_cast<uint32_t>(k);
}

inline void PhysicsScene::WarmStartPair(const SolverPair& sp) {
    SolverBody A = _solverBodies[sp.a];
    SolverBody B = _solverBodies[sp.b];
    for (int i = sp.first; i < sp.first + sp.count; ++i) {
        const SolverPoint& pp = _solverPoints[i];
        pp.normal.Push(A, B, pp.normalImpulse);
        pp.t1.Push(A, B, pp.friction1);
        pp.t2.Push(A, B, pp.friction2);
    }
    _solverBodies[sp.a] = A;
    _solverBodies[sp.b] = B;
}

inline void PhysicsScene::SolvePair(const SolverPair& sp) {
    SolverBody A = _solverBodies[sp.a];
    SolverBody B = _solverBodies[sp.b];
    const int end = sp.first + sp.count;
    // Friction first so the normal constraint, solved last, wins.
    for (int i = sp.first; i < end; ++i) {
        SolverPoint& pp = _solverPoints[i];
        // No push along the normal and none carried along the plane: friction may give
        // nothing, and its pushes of zero would leave both bodies exactly as they are.
        if (pp.normalImpulse == 0.0f && pp.friction1 == 0.0f && pp.friction2 == 0.0f) continue;
        float f1 = pp.friction1 - pp.t1.Speed(A, B) * pp.t1.mass;
        float f2 = pp.friction2 - pp.t2.Speed(A, B) * pp.t2.mass;
        float maxF = sp.friction * pp.normalImpulse;
        float fm2 = f1 * f1 + f2 * f2;
        if (fm2 > maxF * maxF) {
            float scale = fm2 > 0 ? maxF / Mathf::Sqrt(fm2) : 0.0f;
            f1 *= scale;
            f2 *= scale;
        }
        pp.t1.Push(A, B, f1 - pp.friction1);
        pp.t2.Push(A, B, f2 - pp.friction2);
        pp.friction1 = f1;
        pp.friction2 = f2;
    }
    for (int i = sp.first; i < end; ++i) {
        SolverPoint& pp = _solverPoints[i];
        float lambda = -(pp.normal.Speed(A, B) - pp.velocityTarget) * pp.normal.mass;
        float acc = std::max(0.0f, pp.normalImpulse + lambda);
        pp.normal.Push(A, B, acc - pp.normalImpulse);
        pp.normalImpulse = acc;
    }
    _solverBodies[sp.a] = A;
    _solverBodies[sp.b] = B;
}

void PhysicsScene::SolveVelocities(float /*dt*/) {
    // A body that cannot be pushed has no mass to give: its share of every impulse is zero, so the
    // same arithmetic serves all pairs and leaves such bodies' velocities as they are.
    // The two bodies of a pair (never the same one) are worked on in locals and stored once the
    // pair's points are done, so they stay in registers instead of going back to memory per push.
    GroupSolverIslands();
    const uint32_t islands = static_cast<uint32_t>(_islandStart.size()) - 1;
    for (uint32_t island = 0; island < islands; ++island) {
        const uint32_t begin = _islandStart[island], end = _islandStart[island + 1];
        if (begin == end) continue;
        for (uint32_t k = begin; k < end; ++k) WarmStartPair(_solverPacked[_islandPairs[k]]);
        for (int it = 0; it < _settings.velocityIterations; ++it)
            for (uint32_t k = begin; k < end; ++k) SolvePair(_solverPacked[_islandPairs[k]]);
    }
    // Back to the pairs (warm start of the next step, events) and the dynamic bodies.
    for (size_t k = 0; k < _solverPairs.size(); ++k) {
        PairContact& c = _pairContacts[_solverPairs[k]];
        const SolverPair& sp = _solverPacked[k];
        for (int i = 0; i < sp.count; ++i) {
            const SolverPoint& solved = _solverPoints[sp.first + i];
            c.points[i].normalImpulse = solved.normalImpulse;
            c.points[i].frictionImpulse = solved.t1.dir * solved.friction1 + solved.t2.dir * solved.friction2;
        }
    }
    for (size_t slot = 0; slot < _solverBodies.size(); ++slot) {
        uint32_t index = _solverBodyIndex[slot];
        _solverBodyOf[index] = ~0u;
        if (_bodies[index].type != BodyType::Dynamic) continue;
        _bodies[index].v = _solverBodies[slot].v;
        _bodies[index].w = _solverBodies[slot].w;
    }
}

void PhysicsScene::IntegratePositions(float dt) {
    for (uint32_t bi : _activeBodies) {
        Body& b = _bodies[bi];
        if (b.type == BodyType::Dynamic && b.awake) {
            b.comWorld += b.v * dt;
            b.pose.rotation = IntegrateRotation(b.pose.rotation, b.w * dt);
            b.pose.position = b.comWorld - b.pose.rotation * b.comLocal;
            UpdateWorldInertia(b);
        } else if (b.type == BodyType::Kinematic && b.hasTarget) {
            b.pose = b.target;
            b.hasTarget = false;
            b.comWorld = b.pose.TransformPoint(b.comLocal);
        }
    }
}

void PhysicsScene::SolvePositions() {
    const Matrix3x3 zero;
    for (int it = 0; it < _settings.positionIterations; ++it) {
        for (uint32_t slot : _solverPairs) {
            Pair* p = &_pairSlots[slot];
            Body& ba = _bodies[_shapes[p->shapeA].body];
            Body& bb = _bodies[_shapes[p->shapeB].body];
            bool dynA = ba.type == BodyType::Dynamic, dynB = bb.type == BodyType::Dynamic;
            float imA = dynA ? ba.invMass : 0.0f, imB = dynB ? bb.invMass : 0.0f;
            for (int i = 0; i < p->pointCount; ++i) {
                PairPoint& pp = _pairContacts[slot].points[i];
                Vector3 pA = ba.pose.TransformPoint(pp.localA);
                Vector3 pB = bb.pose.TransformPoint(pp.localB);
                Vector3 n = pp.normal;
                float sep = Vector3::Dot(pB - pA, n);
                float C = std::clamp(_settings.baumgarte * (sep + _settings.linearSlop),
                                     -_settings.maxCorrection, 0.0f);
                if (C >= 0.0f) continue;
                Vector3 c = (pA + pB) * 0.5f;
                Vector3 rA = c - ba.comWorld, rB = c - bb.comWorld;
                const Matrix3x3& iA = dynA ? ba.invInertiaWorld : zero;
                const Matrix3x3& iB = dynB ? bb.invInertiaWorld : zero;
                float k = EffectiveMassInverse(imA, iA, rA, imB, iB, rB, n);
                if (k <= 0) continue;
                Vector3 P = n * (-C / k);
                if (dynA) {
                    ba.comWorld -= P * imA;
                    ba.pose.rotation = IntegrateRotation(ba.pose.rotation, -(iA * Vector3::Cross(rA, P)));
                    ba.pose.position = ba.comWorld - ba.pose.rotation * ba.comLocal;
                    UpdateWorldInertia(ba);
                }
                if (dynB) {
                    bb.comWorld += P * imB;
                    bb.pose.rotation = IntegrateRotation(bb.pose.rotation, iB * Vector3::Cross(rB, P));
                    bb.pose.position = bb.comWorld - bb.pose.rotation * bb.comLocal;
                    UpdateWorldInertia(bb);
                }
            }
        }
    }
}

// Conservative advancement: a body that moved far in this step is walked along its path from the pose
// it started at, by steps no longer than its distance to the nearest obstacle, and stopped just short of
// the first one it would have passed through.
void PhysicsScene::SweepFastBodies() {
    for (uint32_t bi : _activeBodies) {
        Body& b = _bodies[bi];
        if (b.type != BodyType::Dynamic || !b.awake) continue;
        const Vector3 startCom = b.startPose.TransformPoint(b.comLocal);
        const float bound = SweepBound(b, startCom);
        if (bound < _settings.ccdMinMotion || !FindSweepCandidates(b, bound)) continue;
        float t = 0.0f;
        if (!AdvanceToFirstHit(b, startCom, bound, t)) continue;
        b.pose = SweptPose(b, startCom, std::max(0.0f, t));
        b.comWorld = b.pose.TransformPoint(b.comLocal);
        UpdateWorldInertia(b);
    }
}

// How far any point of the body's solid shapes can have gone in this step.
float PhysicsScene::SweepBound(const Body& b, Vector3 startCom) const {
    Vector3 motion = b.comWorld - startCom;
    float angle = Quaternion::Angle(b.startPose.rotation, b.pose.rotation) * Mathf::Deg2Rad;
    float rmax = 0.0f;
    for (uint32_t si : b.shapes) {
        const Shape& s = _shapes[si];
        if (s.desc.isTrigger) continue;
        Aabb local = s.desc.geometry.ComputeAabb(Pose{});
        rmax = std::max(rmax,
                        (s.desc.localPose.position - b.comLocal).magnitude() + local.extents().magnitude());
    }
    return motion.magnitude() + angle * rmax;
}

// What the body's solid shapes could meet along the step and were not touching at its start, in
// _sweepCandidates; false when there is nothing.
bool PhysicsScene::FindSweepCandidates(const Body& b, float bound) {
    Aabb swept = Aabb::Empty();
    bool anySolid = false;
    for (uint32_t si : b.shapes) {
        const Shape& s = _shapes[si];
        if (s.desc.isTrigger) continue;
        anySolid = true;
        swept = Aabb::Union(swept, s.desc.geometry.ComputeAabb(b.startPose * s.desc.localPose));
        swept = Aabb::Union(swept, s.desc.geometry.ComputeAabb(b.pose * s.desc.localPose));
    }
    if (!anySolid) return false;
    swept = swept.Expanded(_settings.contactOffset);
    _sweepCandidates.clear();
    const uint32_t self = static_cast<uint32_t>(&b - _bodies.data());
    auto consider = [&](uint32_t other) {
        const Shape& o = _shapes[other];
        if (o.desc.isTrigger || o.body == self) return true;
        for (uint32_t si : b.shapes) {
            const Shape& s = _shapes[si];
            if (s.desc.isTrigger || !ShouldPair(s, o)) continue;
            float d0 = Narrowphase::Distance(s.desc.geometry, b.startPose * s.desc.localPose, o.desc.geometry,
                                             o.worldPose, bound + _settings.contactOffset);
            // Already touching at the start: the contact solver owns that pair.
            if (d0 > _settings.contactOffset) _sweepCandidates.push_back({si, other});
        }
        return true;
    };
    _staticTree.Query(swept, consider);
    _movedTree.Query(swept, consider);
    _movingTree.Query(swept, consider);
    return !_sweepCandidates.empty();
}

Pose PhysicsScene::SweptPose(const Body& b, Vector3 startCom, float t) {
    Quaternion q = Quaternion::Slerp(b.startPose.rotation, b.pose.rotation, t);
    Vector3 com = Vector3::LerpUnclamped(startCom, b.comWorld, t);
    return Pose{com - q * b.comLocal, q};
}

// Walks the body from its start by steps no longer than its distance to the nearest candidate;
// true with t where it must stop, false when the whole path is free.
bool PhysicsScene::AdvanceToFirstHit(const Body& b, Vector3 startCom, float bound, float& t) const {
    const float target = _settings.linearSlop * 0.5f;
    bool hit = false;
    for (int iter = 0; iter < 64; ++iter) {
        Pose pose = SweptPose(b, startCom, t);
        float d = Mathf::Infinity;
        float reach = bound * (1.0f - t) + _settings.contactOffset;
        for (const SweepCandidate& c : _sweepCandidates) {
            const Shape& s = _shapes[c.self];
            const Shape& o = _shapes[c.other];
            d = std::min(d, Narrowphase::Distance(s.desc.geometry, pose * s.desc.localPose, o.desc.geometry,
                                                  o.worldPose, reach));
        }
        if (d <= target + 1e-4f) {
            hit = true;
            break;
        }
        float step = (d - target) / bound;
        t += step;
        if (t >= 1.0f) break;
        if (iter == 63) hit = true;  // could not prove the rest of the path free: stop where it is safe
    }
    return hit && t < 1.0f;
}

// Bodies that touched in this step's contacts make an island, which falls asleep as one once every
// body of it has been still for timeToSleep: a pile's boxes rest together, where a box alone
// would be woken again and again by the neighbour still settling on it.
void PhysicsScene::UpdateSleep(float dt) {
    if (!_settings.allowSleep) return;
    const float lin2 = _settings.sleepLinearSpeed * _settings.sleepLinearSpeed;
    const float ang2 = _settings.sleepAngularSpeed * _settings.sleepAngularSpeed;
    auto sleepy = [](const Body& b) { return b.type == BodyType::Dynamic && b.awake; };
    for (uint32_t bi : _activeBodies) {
        Body& b = _bodies[bi];
        if (!sleepy(b)) continue;
        b.island = bi;
        if (b.v.sqrMagnitude() > lin2 || b.w.sqrMagnitude() > ang2 || !b.wheels.empty())
            b.sleepTime = 0.0f;
        else
            b.sleepTime += dt;
    }
    for (const SolverPair& sp : _solverPacked) {
        const uint32_t a = _solverBodyIndex[sp.a], b = _solverBodyIndex[sp.b];
        if (!sleepy(_bodies[a]) || !sleepy(_bodies[b])) continue;
        const uint32_t ra = IslandOf(a), rb = IslandOf(b);
        // The lower index leads: the same forest whatever order the pairs came in.
        if (ra != rb) _bodies[std::max(ra, rb)].island = std::min(ra, rb);
    }
    _islandStill.resize(_bodies.size());
    for (uint32_t bi : _activeBodies)
        if (sleepy(_bodies[bi])) _islandStill[bi] = Mathf::Infinity;
    for (uint32_t bi : _activeBodies) {
        if (!sleepy(_bodies[bi])) continue;
        float& still = _islandStill[IslandOf(bi)];
        still = std::min(still, _bodies[bi].sleepTime);
    }
    for (uint32_t bi : _activeBodies) {
        Body& b = _bodies[bi];
        if (!sleepy(b)) continue;
        const uint32_t root = IslandOf(bi);
        // The root is the island's lowest index, so it is asleep before the others ring with it.
        if (_islandStill[root] >= _settings.timeToSleep) FallAsleep(b, root);
    }
    auto asleep = [&](uint32_t bi) { return !_bodies[bi].awake; };
    _activeBodies.erase(std::remove_if(_activeBodies.begin(), _activeBodies.end(), asleep),
                        _activeBodies.end());
}

uint32_t PhysicsScene::IslandOf(uint32_t index) {
    while (_bodies[index].island != index) {
        uint32_t& parent = _bodies[index].island;
        parent = _bodies[parent].island;  // halves the path for the next look
        index = parent;
    }
    return index;
}

void PhysicsScene::ReportEvents() {
    size_t kept = 0;
    for (uint32_t slot : _pairOrder) {
        Pair& p = _pairSlots[slot];
        ShapeId a = MakeShapeId(p.shapeA), b = MakeShapeId(p.shapeB);
        bool frozen = p.seen && p.frozen;
        bool nowTouching = p.seen ? (frozen ? p.touching : p.active) : false;
        bool report = !frozen && (nowTouching || p.touching);
        if (report) {
            ContactPhase phase =
                nowTouching ? (p.touching ? ContactPhase::Stay : ContactPhase::Enter) : ContactPhase::Exit;
            if (p.trigger) {
                bool aTrigger = _shapes[p.shapeA].desc.isTrigger;
                _triggerEvents.push_back({phase, aTrigger ? a : b, aTrigger ? b : a});
            } else {
                ContactEvent e;
                e.phase = phase;
                e.shapeA = a;
                e.shapeB = b;
                e.bodyA = MakeBodyId(_shapes[p.shapeA].body);
                e.bodyB = MakeBodyId(_shapes[p.shapeB].body);
                if (phase != ContactPhase::Exit) {
                    const Body& ba = _bodies[e.bodyA.index];
                    const Body& bb = _bodies[e.bodyB.index];
                    e.pointCount = p.pointCount;
                    const PairContact& c = _pairContacts[slot];
                    for (int i = 0; i < p.pointCount; ++i) {
                        const PairPoint& pp = c.points[i];
                        Vector3 pB = bb.pose.TransformPoint(pp.localB);
                        Vector3 pA = ba.pose.TransformPoint(pp.localA);
                        e.points[i] = {pB, pp.normal, Vector3::Dot(pB - pA, pp.normal)};
                        e.impulse += pp.normal * pp.normalImpulse;
                    }
                    e.relativeVelocity = c.relativeVelocity;
                }
                _contactEvents.push_back(e);
            }
        }
        p.touching = nowTouching;
        if (!p.seen)
            FreePair(slot);
        else
            _pairOrder[kept++] = slot;
    }
    _pairOrder.resize(kept);
    // Enter before stay before exit: someone moving from one volume into an overlapping one is never
    // counted as outside both in between.
    auto byPhase = [](const auto& x, const auto& y) {
        return static_cast<int>(x.phase) < static_cast<int>(y.phase);
    };
    // A crowd at rest reports stays only, already in order: no sort (and no sort buffer) then.
    if (!std::is_sorted(_contactEvents.begin(), _contactEvents.end(), byPhase))
        std::stable_sort(_contactEvents.begin(), _contactEvents.end(), byPhase);
    if (!std::is_sorted(_triggerEvents.begin(), _triggerEvents.end(), byPhase))
        std::stable_sort(_triggerEvents.begin(), _triggerEvents.end(), byPhase);
}

}  // namespace engine
