/*
 * Builds a Bullet world from a PeerScene and replays the scene's recorded tracks in it, one fixed
 * step per call. The constructor makes one btRigidBody per scene body at the same index and splits
 * the triggers of moving bodies off into collision objects of their own. Step feeds in the
 * recorded input, places those objects from their bodies' current transforms and then simulates. A
 * Bullet object's frame can differ from its body's, so _offsets converts on the way in and out.
 * The scene is held by reference and must outlive the world.
 */
#include "bench/peers/BulletWorld.h"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <algorithm>

namespace peers {

using namespace engine;

namespace {

btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btTransform ToBt(const Pose& p) {
    return btTransform(btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w),
                       ToBt(p.position));
}
Pose FromBt(const btTransform& t) {
    btQuaternion q = t.getRotation();
    return {FromBt(t.getOrigin()), Quaternion(q.x(), q.y(), q.z(), q.w())};
}

// What the pair filter needs of an object, in its user index 2.
int Tag(int layer, bool trigger, BodyType type) {
    // Bits 0 to 4 hold the layer, bit 5 the trigger flag and the bits from 6 up the type: a
    // trigger on layer 3 gives 3 + 32 = 35, plus 64 times the type's value.
    return (layer & 31) | (trigger ? 32 : 0) | (static_cast<int>(type) << 6);
}
int TagLayer(int tag) {
    return tag & 31;
}
bool TagTrigger(int tag) {
    return tag & 32;
}
BodyType TagType(int tag) {
    return static_cast<BodyType>(tag >> 6);
}

// Our pairing rules: never within a body, only between layers that collide, a trigger only with
// something that moves, a solid contact only with something that can be pushed. Bodies are told
// apart by their scene index (user index), moved statics count as statics.
struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const PeerScene& scene) : scene(scene) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        // Followers carry the user index of the body they belong to, so a body makes no pair with
        // its own triggers.
        if (a->getUserIndex() == b->getUserIndex()) return false;
        int ta = a->getUserIndex2(), tb = b->getUserIndex2();
        if (!scene.LayersCollide(TagLayer(ta), TagLayer(tb))) return false;
        // A trigger needs only one side that is not static, so a kinematic body pairs with a
        // static trigger but not with a static solid.
        if (TagTrigger(ta) || TagTrigger(tb))
            return TagType(ta) != BodyType::Static || TagType(tb) != BodyType::Static;
        return TagType(ta) == BodyType::Dynamic || TagType(tb) == BodyType::Dynamic;
    }
    const PeerScene& scene;
};

}  // namespace

BulletWorld::BulletWorld(const PeerScene& scene) : _scene(scene) {
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get());
    _world->setGravity(btVector3(0, -9.81f, 0));
    _world->getSolverInfo().m_numIterations = 10;
    // Resting statics keep their bounds: only what moved is refitted, as in ours.
    _world->setForceUpdateAllAabbs(false);
    _filter = std::make_unique<PairFilter>(scene);
    // Set before the first body is added, because adding a body can already produce pairs.
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());

    for (size_t index = 0; index < scene.bodies.size(); ++index) {
        const PeerBody& b = scene.bodies[index];
        const bool moving = b.type != BodyType::Static;
        // A static with a track is driven as a kinematic body below, but its tag keeps the type
        // Static, so the pair filter still treats it as one.
        const bool moved =
            !moving && std::any_of(scene.tracks.begin(), scene.tracks.end(),
                                   [&](const PeerTrack& t) { return t.body == static_cast<int>(index); });
        // A moving body's triggers follow it as objects of their own: a compound has one response.
        std::vector<const PeerShape*> solid;
        for (size_t i = 0; i < b.shapes.size(); ++i) {
            const PeerShape& s = b.shapes[i];
            if (moving && s.trigger)
                _followers.push_back({static_cast<int>(index), static_cast<int>(i), s.local, nullptr});
            else
                solid.push_back(&s);
        }
        btCollisionShape* shape = nullptr;
        Pose offset;  // of the single shape, or identity for a compound
        // A dynamic body gets a compound even for a single shape: Bullet takes an object's origin
        // as its centre of mass, and the compound keeps that origin at the body's own pose instead
        // of the shape's centre.
        if (solid.size() == 1 && b.type != BodyType::Dynamic) {
            shape = MakeShape(*solid[0], offset);
            // MakeShape gives the offset within the shape's frame; putting the shape's local pose
            // in front makes it relative to the body.
            offset = solid[0]->local * offset;
        } else {
            auto compound = std::make_unique<btCompoundShape>();
            for (const PeerShape* s : solid) {
                Pose childOffset;
                btCollisionShape* child = MakeShape(*s, childOffset);
                compound->addChildShape(ToBt(s->local * childOffset), child);
            }
            shape = compound.get();
            _shapes.push_back(std::move(compound));
        }
        bool dynamic = b.type == BodyType::Dynamic;
        // Bullet treats a mass of zero as a body that forces cannot move.
        float mass = dynamic ? b.mass : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (dynamic) shape->calculateLocalInertia(mass, inertia);
        _motions.push_back(std::make_unique<btDefaultMotionState>(ToBt(b.pose * offset)));
        btRigidBody::btRigidBodyConstructionInfo info(mass, _motions.back().get(), shape, inertia);
        // Friction and bounciness are set per body here, so the first shape speaks for all of
        // them.
        info.m_friction = solid.empty() ? 0.6f : solid[0]->friction;
        info.m_restitution = solid.empty() ? 0.0f : solid[0]->bounciness;
        // Bullet's damping runs from 0 to 1, so a drag of 1.5 goes in as 1.
        info.m_linearDamping = std::min(1.0f, b.linearDrag);
        info.m_angularDamping = std::min(1.0f, b.angularDrag);
        auto body = std::make_unique<btRigidBody>(info);
        if (b.type == BodyType::Kinematic || moved) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Bullet does not read the motion state of a sleeping kinematic body, so without this
            // it could stop following the poses Step writes.
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        // An unmoving body's triggers stay in the solid list, and the body loses its contact
        // response only if all its shapes are triggers. The check for an empty list is needed
        // because all_of is true for one.
        bool trigger =
            !solid.empty() && std::all_of(solid.begin(), solid.end(), [](auto* s) { return s->trigger; });
        if (trigger)
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (dynamic && !scene.allowSleep) body->setActivationState(DISABLE_DEACTIVATION);
        body->setUserIndex(static_cast<int>(index));
        body->setUserIndex2(Tag(solid.empty() ? 0 : solid[0]->layer, trigger, b.type));
        _world->addRigidBody(body.get());
        // Has to follow addRigidBody, which gives the body the world's gravity and would overwrite
        // the zero.
        if (dynamic && !b.useGravity) body->setGravity(btVector3(0, 0, 0));
        _offsets.push_back(offset);
        _bodies.push_back(std::move(body));
    }
    for (Follower& f : _followers) {
        const PeerBody& b = scene.bodies[f.body];
        const PeerShape& s = b.shapes[f.shape];
        Pose childOffset;
        btCollisionShape* shape = MakeShape(s, childOffset);
        // From here on local is the frame of the Bullet object in the body's frame, which is what
        // Step multiplies with.
        f.local = f.local * childOffset;
        f.object = std::make_unique<btCollisionObject>();
        f.object->setCollisionShape(shape);
        f.object->setWorldTransform(ToBt(b.pose * f.local));
        f.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
        f.object->setActivationState(DISABLE_DEACTIVATION);
        f.object->setUserIndex(f.body);
        f.object->setUserIndex2(Tag(s.layer, true, b.type));
        _world->addCollisionObject(f.object.get());
    }
}

// Members are destroyed in reverse order of declaration, so the bodies and followers go before
// _world. They are taken out first, while the pair filter still exists, so that the world is not
// left with pointers to freed objects.
BulletWorld::~BulletWorld() {
    for (Follower& f : _followers) _world->removeCollisionObject(f.object.get());
    for (auto& b : _bodies) _world->removeRigidBody(b.get());
}

// Makes the Bullet shape and keeps it in _shapes, because Bullet objects hold only bare pointers
// to their shapes. The offset is the Bullet shape's frame within the scene shape's frame: identity
// for all but a height field.
btCollisionShape* BulletWorld::MakeShape(const PeerShape& s, Pose& offset) {
    offset = Pose{};
    std::unique_ptr<btCollisionShape> shape;
    switch (s.type) {
        case ShapeType::Sphere:
            shape = std::make_unique<btSphereShape>(s.radius);
            break;
        case ShapeType::Box:
            shape = std::make_unique<btBoxShape>(ToBt(s.halfExtents));
            break;
        case ShapeType::Capsule:
            // Bullet's capsule height is the distance between the two end centres, without the
            // caps: a half segment of 0.5 and a radius of 0.3 give a height of 1 and a total
            // length of 1.6.
            if (s.axis == 0)
                shape = std::make_unique<btCapsuleShapeX>(s.radius, 2 * s.halfSegment);
            else if (s.axis == 2)
                shape = std::make_unique<btCapsuleShapeZ>(s.radius, 2 * s.halfSegment);
            else
                shape = std::make_unique<btCapsuleShape>(s.radius, 2 * s.halfSegment);
            break;
        case ShapeType::HeightField: {
            const PeerField& f = _scene.fields[s.field];
            // The field needs at least one height, as both iterators are dereferenced. Bullet
            // reads the heights through the pointer and makes no copy, so the scene's vector must
            // not change while the world exists.
            auto [low, high] = std::minmax_element(f.heights.begin(), f.heights.end());
            // Split along the same diagonal as ours; Bullet centres the grid on its bounds.
            auto field = std::make_unique<btHeightfieldTerrainShape>(f.countX, f.countZ, f.heights.data(),
                                                                     1.0f, *low, *high, 1, PHY_FLOAT, true);
            field->setLocalScaling(btVector3(f.spacingX, 1, f.spacingZ));
            // Moves from the field's first corner to the middle of its bounds: 101 points 2 m
            // apart give 100 * 2 * 0.5 = 100 m along that axis, and heights from 0 to 30 give 15 m
            // up.
            offset.position = {(f.countX - 1) * f.spacingX * 0.5f, (*low + *high) * 0.5f,
                               (f.countZ - 1) * f.spacingZ * 0.5f};
            shape = std::move(field);
            break;
        }
        case ShapeType::Mesh: {
            const PeerMesh& m = _scene.meshes[s.mesh];
            auto triangles = std::make_unique<btTriangleMesh>();
            // Each three vertices in a row make one triangle; one or two left over at the end are
            // ignored.
            for (size_t i = 0; i + 2 < m.vertices.size(); i += 3)
                triangles->addTriangle(ToBt(m.vertices[i]), ToBt(m.vertices[i + 1]), ToBt(m.vertices[i + 2]));
            shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
            // The shape refers to the triangle data without owning it, so the data is kept as long
            // as the world.
            _meshes.push_back(std::move(triangles));
            break;
        }
    }
    _shapes.push_back(std::move(shape));
    return _shapes.back().get();
}

void BulletWorld::Step() {
    if (_scene.trackSteps > 0) {
        // The tracks repeat: with 250 recorded steps, step 250 uses entry 0 again and step 251
        // entry 1.
        int k = static_cast<int>(_step % _scene.trackSteps);
        for (const PeerTrack& t : _scene.tracks) {
            btRigidBody& body = *_bodies[t.body];
            const Pose& offset = _offsets[t.body];
            if (_scene.bodies[t.body].type == BodyType::Dynamic) {
                // When the track starts over, a dynamic body returns to its starting pose, so that
                // drift does not add up from one round to the next.
                if (k == 0 && _step > 0) {
                    body.setWorldTransform(ToBt(t.start * offset));
                    body.getMotionState()->setWorldTransform(body.getWorldTransform());
                }
                body.setLinearVelocity(ToBt(t.velocities[k]));
                body.setAngularVelocity(ToBt(t.angular[k]));
                // A sleeping body would not move with the velocity it was just given.
                body.activate();
            } else {
                // Bullet fetches a kinematic body's pose from its motion state during the step and
                // derives the velocity from the change.
                body.getMotionState()->setWorldTransform(ToBt(t.poses[k] * offset));
            }
        }
    }
    for (Follower& f : _followers) {
        // Undoes the Bullet offset to get the body's own pose, from which the trigger's place
        // follows.
        Pose body = FromBt(_bodies[f.body]->getWorldTransform()) * _offsets[f.body].Inverse();
        f.object->setWorldTransform(ToBt(body * f.local));
    }
    // With zero substeps allowed, Bullet advances by exactly dt on each call instead of saving up
    // time for its own fixed rate.
    _world->stepSimulation(_scene.dt, 0);
    ++_step;
}

int BulletWorld::BodyCount() const {
    return _world->getNumCollisionObjects() - static_cast<int>(_followers.size());
}

Vector3 BulletWorld::Position(int body) const {
    const btTransform& t = _bodies[body]->getWorldTransform();
    // The inverse offset's position is the body's origin as seen from the Bullet object. A field
    // at the origin with offset (100, 15, 100) has its object there, and (-100, -15, -100) leads
    // back to zero.
    return FromBt(t * ToBt(_offsets[body].Inverse().position));
}

float BulletWorld::Speed(int body) const {
    return _bodies[body]->getLinearVelocity().length();
}

}  // namespace peers
