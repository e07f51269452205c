#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/physics/AabbTree.h"
#include "platform/physics/Matrix3x3.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {

// The rigid-body world: bodies carrying shapes, a broad phase of two trees (resting statics and
// moving shapes), contact generation, a sequential-impulse solver with warm starting, sweeps for fast
// bodies, triggers, wheels and queries. It knows nothing of scene objects; the component layer drives it.
class PhysicsScene {
public:
    struct Settings {
        Vector3 gravity{0.0f, -9.81f, 0.0f};
        int velocityIterations = 10;
        int positionIterations = 4;
        float contactOffset = 0.01f;   // contacts are generated this far apart already
        float linearSlop = 0.005f;     // penetration left in place so resting contacts persist
        float baumgarte = 0.2f;        // fraction of the penetration corrected per position iteration
        float maxCorrection = 0.2f;    // per iteration, so deep overlaps separate without a blast
        float bounceThreshold = 1.0f;  // approach speed below which contacts do not bounce
        float ccdMinMotion = 0.01f;    // bodies moving less than this per step are not swept
        bool allowSleep = true;
        float sleepLinearSpeed = 0.05f;
        float sleepAngularSpeed = 0.05f;
        float timeToSleep = 0.5f;
        bool queriesHitTriggers = true;  // default for overlap queries
    };

    PhysicsScene();

    // With no body left, starts over as a new scene (keeping its settings and layer rules): the
    // next scene's bodies, shapes and pairs then take the slots and the order a fresh start gives
    // them, so a level loaded again simulates to the bit as it did the first time.
    void StartOverIfEmpty();
    Settings& settings() { return _settings; }
    const Settings& settings() const { return _settings; }

    // Layers that do not collide do not produce contacts nor trigger events.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int a, int b) const { return (_layerMask[a & 31] >> (b & 31)) & 1u; }

    // Bodies.
    BodyId CreateBody(BodyType type, const Pose& pose, uint64_t userData = 0);
    void DestroyBody(BodyId id);
    bool IsValid(BodyId id) const;
    BodyType GetBodyType(BodyId id) const;
    void SetBodyType(BodyId id, BodyType type);
    uint64_t GetBodyUserData(BodyId id) const;
    // Teleports: no velocity is derived from the jump.
    void SetPose(BodyId id, const Pose& pose);
    Pose GetPose(BodyId id) const;
    // Kinematic bodies: reach this pose by the end of the next step, moving through the space between.
    void MoveKinematic(BodyId id, const Pose& target);
    Vector3 GetVelocity(BodyId id) const;
    void SetVelocity(BodyId id, Vector3 v);
    Vector3 GetAngularVelocity(BodyId id) const;  // radians per second, world space
    void SetAngularVelocity(BodyId id, Vector3 w);
    Vector3 GetPointVelocity(BodyId id, Vector3 worldPoint) const;
    void SetMass(BodyId id, float mass);
    float GetMass(BodyId id) const;
    void SetLinearDrag(BodyId id, float drag);
    float GetLinearDrag(BodyId id) const;
    void SetAngularDrag(BodyId id, float drag);
    float GetAngularDrag(BodyId id) const;
    void SetMaxAngularVelocity(BodyId id, float w);
    float GetMaxAngularVelocity(BodyId id) const;
    void SetUseGravity(BodyId id, bool on);
    bool GetUseGravity(BodyId id) const;
    // Centre of mass in the body frame; computed from the shapes until set.
    void SetCenterOfMass(BodyId id, Vector3 local);
    void ResetCenterOfMass(BodyId id);
    Vector3 GetCenterOfMass(BodyId id) const;
    Vector3 GetWorldCenterOfMass(BodyId id) const;
    // Principal moments and the rotation of the principal axes in the body frame; computed until set.
    void SetInertiaTensor(BodyId id, Vector3 moments, Quaternion rotation = Quaternion::identity());
    void ResetInertiaTensor(BodyId id);
    Vector3 GetInertiaTensor(BodyId id) const;
    Quaternion GetInertiaTensorRotation(BodyId id) const;
    // Accumulated for the next step only, world space.
    void AddForce(BodyId id, Vector3 force);
    void AddTorque(BodyId id, Vector3 torque);
    void AddForceAtPosition(BodyId id, Vector3 force, Vector3 worldPoint);
    void ApplyImpulse(BodyId id, Vector3 impulse);
    void ApplyAngularImpulse(BodyId id, Vector3 angularImpulse);
    void ApplyImpulseAtPosition(BodyId id, Vector3 impulse, Vector3 worldPoint);
    bool IsSleeping(BodyId id) const;
    void Sleep(BodyId id);
    void WakeUp(BodyId id);

    // Shapes. A shape on a static body is part of the level; on other bodies it moves with them.
    ShapeId AddShape(BodyId body, const ShapeDesc& desc);
    void RemoveShape(ShapeId id);
    bool IsValid(ShapeId id) const;
    BodyId GetShapeBody(ShapeId id) const;
    const ShapeDesc& GetShapeDesc(ShapeId id) const;
    void SetShapeLocalPose(ShapeId id, const Pose& local);
    void SetShapeGeometry(ShapeId id, const ShapeGeometry& geometry);
    void SetShapeTrigger(ShapeId id, bool trigger);
    void SetShapeLayer(ShapeId id, int layer);
    void SetShapeMaterial(ShapeId id, float friction, float bounciness);
    Aabb GetShapeBounds(ShapeId id) const;
    Pose GetShapeWorldPose(ShapeId id) const;

    // Wheels: suspension rays with tyre friction, applying their forces to the body each step.
    WheelId CreateWheel(BodyId body, const WheelDesc& desc);
    void DestroyWheel(WheelId id);
    bool IsValid(WheelId id) const;
    WheelDesc& GetWheelDesc(WheelId id);
    WheelState& GetWheelState(WheelId id);

    // Advances by dt (any positive length; it may change from step to step).
    void Step(float dt);
    const std::vector<ContactEvent>& contactEvents() const { return _contactEvents; }
    const std::vector<TriggerEvent>& triggerEvents() const { return _triggerEvents; }

    // Queries. dir need not be normalised; maxDistance may be infinite.
    bool Raycast(Vector3 origin, Vector3 dir, float maxDistance, uint32_t layerMask, bool hitTriggers,
                 RayHit& hit, BodyId ignoreBody = {}) const;
    // All hits, nearest first.
    std::vector<RayHit> RaycastAll(Vector3 origin, Vector3 dir, float maxDistance, uint32_t layerMask,
                                   bool hitTriggers) const;
    // Shapes whose volume meets the sphere, by shape index, in out (which is cleared first).
    void OverlapSphere(Vector3 center, float radius, uint32_t layerMask, bool hitTriggers,
                       std::vector<ShapeId>& out) const;

    int BodyCount() const { return _liveBodies; }

private:
    struct Body {
        uint32_t generation = 1;
        bool alive = false;
        BodyType type = BodyType::Static;
        uint64_t userData = 0;
        Pose pose;
        Vector3 comLocal;
        bool comSet = false;
        Vector3 inertiaMoments{1, 1, 1};
        Quaternion inertiaRotation;
        bool inertiaSet = false;
        float mass = 1.0f, invMass = 1.0f;
        Matrix3x3 invInertiaLocal = Matrix3x3::Identity();  // in the body frame
        Matrix3x3 invInertiaWorld = Matrix3x3::Identity();
        Vector3 v, w;
        Vector3 force, torque;
        float linearDrag = 0.0f, angularDrag = 0.05f, maxAngularVelocity = 7.0f;
        bool useGravity = true;
        bool awake = true;
        float sleepTime = 0.0f;
        // Asleep: the next body of the ring of those that fell asleep together (itself when alone).
        uint32_t sleepNext = 0;
        uint32_t island = 0;  // while the step looks for islands: its parent in their forest
        bool hasTarget = false;
        Pose target;
        std::vector<uint32_t> shapes;
        std::vector<uint32_t> wheels;
        // Per step.
        Vector3 startV, startW;
        Pose startPose;
        Vector3 comWorld;
    };
    // Resting statics, statics that are placed anew again and again (a bird's collider, a carried
    // prop), and the shapes of kinematic and dynamic bodies each have a tree of their own: a moved
    // static only looks for what moves, and re-inserting it disturbs no one else's tree.
    enum class TreeKind : uint8_t { Static, Moved, Moving };
    struct Shape {
        uint32_t generation = 1;
        bool alive = false;
        uint32_t body = 0;
        ShapeDesc desc;
        int proxy = AabbTree::Null;
        TreeKind tree = TreeKind::Moving;
        bool searched = true;  // false while it waits in _unsearched
        Pose worldPose;
        Aabb bounds;
        // The order of creation: pairs are kept and solved in it, so two worlds built alike
        // solve alike, whatever slots their shapes were given (slots are reused in the order
        // earlier scenes freed them).
        uint32_t serial = 0;
    };
    struct Wheel {
        uint32_t generation = 1;
        bool alive = false;
        uint32_t body = 0;
        WheelDesc desc;
        WheelState state;
        float angularVelocity = 0.0f;  // radians per second about the axle
        float lastCompression = 0.0f;
    };
    struct PairPoint {
        Vector3 localA, localB;  // anchors in each body frame
        Vector3 normal;
        float separation = 0.0f;
        float normalImpulse = 0.0f;
        Vector3 frictionImpulse;
    };
    // A pair's flags, kept small and apart from its contact points so the walks over every pair
    // (most of them at rest or merely near) read little memory.
    struct Pair {
        uint32_t shapeA = 0, shapeB = 0;  // shapeA made before shapeB
        uint32_t bodyA = 0, bodyB = 0;    // their bodies, which a shape keeps for its life
        bool alive = false;
        bool trigger = false;
        bool touching = false;
        bool seen = false;
        bool frozen = false;  // both sides at rest: state kept, nothing computed or reported
        bool active = false;  // narrow phase found points this step
        bool parked = false;  // frozen and out of _pairOrder until one of its bodies wakes
        int pointCount = 0;
    };
    // A pair's points and what the solver and the events keep of them, in the same slot.
    struct PairContact {
        PairPoint points[ContactManifold::Kept];
        float friction = 0.6f, restitution = 0.0f;
        Vector3 relativeVelocity;
    };

    // The velocity solver's copy of what it touches, packed tight: the bodies of the touching pairs
    // (statics and kinematic ones weigh nothing here) and every contact point in pair order.
    struct SolverBody {
        Vector3 v;
        float invMass = 0.0f;  // zero unless dynamic
        Vector3 w;
    };
    // One direction a point pushes along: the lever arms crossed with it, and those arms turned by
    // each body's inverse inertia, worked out once a step so an iteration only adds and multiplies.
    struct SolverAxis {
        Vector3 dir;
        Vector3 armA, armB;    // rA x dir, rB x dir
        Vector3 turnA, turnB;  // inverse inertia of A and B times the arms
        float mass = 0.0f;     // inverse of the effective mass along dir
        static SolverAxis Make(float imA, const Matrix3x3& iA, Vector3 rA, float imB, const Matrix3x3& iB,
                               Vector3 rB, Vector3 dir);
        float Speed(const SolverBody& A, const SolverBody& B) const {
            return Vector3::Dot(B.v - A.v, dir) + Vector3::Dot(B.w, armB) - Vector3::Dot(A.w, armA);
        }
        void Push(SolverBody& A, SolverBody& B, float impulse) const {
            A.v -= dir * (impulse * A.invMass);
            A.w -= turnA * impulse;
            B.v += dir * (impulse * B.invMass);
            B.w += turnB * impulse;
        }
    };
    struct SolverPoint {
        SolverAxis normal, t1, t2;
        float velocityTarget = 0.0f;
        float normalImpulse = 0.0f;
        float friction1 = 0.0f, friction2 = 0.0f;  // along t1 and t2
    };
    struct SolverPair {
        uint32_t a = 0, b = 0;     // into _solverBodies
        int first = 0, count = 0;  // into _solverPoints
        float friction = 0.0f;
    };

    uint64_t PairKey(const Pair& p) const {
        return uint64_t(_shapes[p.shapeA].serial) << 32 | _shapes[p.shapeB].serial;
    }
    Body* GetBody(BodyId id);
    const Body* GetBody(BodyId id) const;
    Shape* GetShape(ShapeId id);
    const Shape* GetShape(ShapeId id) const;
    BodyId MakeBodyId(uint32_t index) const { return {index, _bodies[index].generation}; }
    ShapeId MakeShapeId(uint32_t index) const { return {index, _shapes[index].generation}; }
    bool IsMoving(const Body& b) const { return b.type != BodyType::Static; }
    static uint32_t LayerBit(const Shape& s) { return 1u << (s.desc.layer & 31); }

    void UpdateMassProperties(Body& b);
    void LeaveStaticTree(Body& b);
    void UpdateWorldInertia(Body& b);
    void SyncShapes(Body& b, Vector3 displacement = {});
    static Pose ShapeWorldPose(const Body& b, const Shape& s);
    // A static's step state (start pose, centre of mass in the world) follows it as it is placed.
    void RefreshStatic(Body& b);
    void JoinMoving(uint32_t bodyIndex);
    void LeaveMoving(uint32_t bodyIndex);
    void InsertProxy(uint32_t shapeIndex);
    void RemoveProxy(uint32_t shapeIndex);
    void RemovePairsOf(uint32_t shapeIndex);
    void MarkUnsearched(uint32_t shapeIndex);
    void MarkUnsearched(const Body& b);
    AabbTree& TreeOf(const Shape& s) {
        return s.tree == TreeKind::Static  ? _staticTree
               : s.tree == TreeKind::Moved ? _movedTree
                                           : _movingTree;
    }
    const AabbTree& TreeOf(const Shape& s) const {
        return s.tree == TreeKind::Static  ? _staticTree
               : s.tree == TreeKind::Moved ? _movedTree
                                           : _movingTree;
    }
    const Aabb& FatBox(const Shape& s) const { return TreeOf(s).FatBox(s.proxy); }
    // Kinematic and awake dynamic bodies look for what their shapes meet.
    bool Searches(const Body& b) const {
        return b.alive && IsMoving(b) && (b.type != BodyType::Dynamic || b.awake);
    }
    uint32_t FindOrAddPair(uint32_t a, uint32_t b);
    void FreePair(uint32_t slot);
    void MergeNewPairs();
    void WakeBody(Body& b);
    void FallAsleep(Body& b, uint32_t ringWith);
    void Activate(uint32_t bodyIndex);
    void Deactivate(uint32_t bodyIndex);
    void UnparkPairs();
    uint32_t IslandOf(uint32_t bodyIndex);
    void WakeAround(const Aabb& box);
    bool ShouldPair(const Shape& a, const Shape& b) const;

    void UpdateWheels(float dt);
    void PushOnGround(Wheel& w, const RayHit& hit, Vector3 up, Vector3 forward, float inertia, float dt);
    void StartStep(float dt);
    void ApplyForces(float dt);
    void FinishStep();
    void FindPairs();
    void UpdateContacts();
    // The three parts of a pair's contact update: its narrow phase (false when the solver has
    // nothing of it), the new points' anchors with the impulses carried from the old ones at the
    // same place, and the solver's packed points.
    bool CollidePair(Pair& p, ContactManifold& m);
    uint32_t PlaceSolverBody(uint32_t bodyIndex);
    void MatchWarmStart(Pair& p, PairContact& c, const ContactManifold& m, const Body& ba, const Body& bb);
    void PrepareSolverPoints(const Pair& p, const PairContact& c, const ContactManifold& m, const Body& ba,
                             const Body& bb);
    void SolveVelocities(float dt);
    void GroupSolverIslands();
    void WarmStartPair(const SolverPair& sp);
    void SolvePair(const SolverPair& sp);
    void IntegratePositions(float dt);
    void SolvePositions();
    void SweepFastBodies();
    float SweepBound(const Body& b, Vector3 startCom) const;
    bool FindSweepCandidates(const Body& b, float bound);
    static Pose SweptPose(const Body& b, Vector3 startCom, float t);
    bool AdvanceToFirstHit(const Body& b, Vector3 startCom, float bound, float& t) const;
    void UpdateSleep(float dt);
    void ReportEvents();

    Settings _settings;
    uint32_t _layerMask[32];
    std::vector<Body> _bodies;
    std::vector<uint32_t> _freeBodies;
    std::vector<Shape> _shapes;
    std::vector<uint32_t> _freeShapes;
    uint32_t _nextShapeSerial = 0;
    std::vector<Wheel> _wheels;
    std::vector<uint32_t> _freeWheels;
    int _liveBodies = 0;
    int _sleepingBodies = 0;              // dynamic bodies not awake
    std::vector<uint32_t> _movingBodies;  // kinematic and dynamic bodies, by index
    // Those of them a step works on: kinematic ones and awake dynamic ones, by index. A body at
    // rest costs a step nothing, and neither do the pairs between resting things, which wait
    // parked (off _pairOrder, still on their shapes' lists) until one side wakes.
    std::vector<uint32_t> _activeBodies;
    std::vector<uint32_t> _woken;  // bodies woken since the last pair search
    std::vector<uint32_t> _unparked;
    AabbTree _staticTree;
    AabbTree _movedTree;
    AabbTree _movingTree;
    // Pairs live in slots that are reused; each shape lists the slots of its pairs, so finding a
    // pair scans the shorter of two short lists. The solver and the contact events go through
    // _pairOrder, the live slots sorted by shape indices: an order of our own making, the same in
    // every build (a hashed map's order differs between C++ libraries, desktop and browser).
    std::vector<Pair> _pairSlots;
    std::vector<PairContact> _pairContacts;  // by slot, as _pairSlots
    std::vector<uint32_t> _freePairs;
    std::vector<std::vector<uint32_t>> _pairsOfShape;
    std::vector<uint32_t> _pairOrder;
    std::vector<uint32_t> _newPairs;  // created this step, merged into _pairOrder after the search
    // Shapes whose fat box, layers or kind changed, or whose body began to search, since the last
    // search: only they can have met something new. The rest keep their pairs while the fat boxes
    // still overlap, so a crowd at rest costs one box test per pair and no tree walk.
    std::vector<uint32_t> _unsearched;
    std::vector<uint32_t> _mergedOrder;
    std::vector<uint32_t> _solverPairs;  // slots, in the order of _solverPacked
    std::vector<SolverBody> _solverBodies;
    std::vector<SolverPoint> _solverPoints;
    std::vector<SolverPair> _solverPacked;
    std::vector<uint32_t> _solverBodyOf;     // per body: its place in _solverBodies, ~0u when it has none
    std::vector<uint32_t> _solverBodyIndex;  // per solver body: its body
    // The velocity solver's islands: each solver body's parent in their forest, the pairs (into
    // _solverPacked) island by island, and where each island's run of them starts.
    std::vector<uint32_t> _solverIsland, _pairIsland, _islandPairs, _islandStart, _islandFill;
    std::vector<float> _islandStill;  // per island root: the shortest still time of its bodies
    struct SweepCandidate {
        uint32_t self, other;  // a solid shape of the swept body, and what it may meet
    };
    std::vector<SweepCandidate> _sweepCandidates;
    std::vector<ContactEvent> _contactEvents;
    std::vector<TriggerEvent> _triggerEvents;
    std::vector<uint32_t> _scratch;
    float _dt = 0.02f;
};

}  // namespace engine
