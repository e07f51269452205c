#pragma once

#include <memory>
#include <vector>

#include "bench/peers/PeerScene.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionObject;
struct btOverlapFilterCallback;
class btCollisionDispatcher;
class btCollisionShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btMotionState;
class btRigidBody;
class btStridingMeshInterface;

namespace peers {

// Bullet holding a PeerScene, set up the way a Bullet game would: statics as mass-less bodies,
// moved statics as kinematic bodies, triggers as objects without contact response (those on a
// moving body as objects that follow it), compound shapes for bodies of several shapes, a pair
// filter with our pairing rules (layers, nothing between two unmoving bodies) and the same solver
// iteration count as ours.
class BulletWorld {
public:
    explicit BulletWorld(const PeerScene& scene);
    ~BulletWorld();

    void Step();
    // Bodies of the scene, not counting the trigger objects that follow them.
    int BodyCount() const;
    engine::Vector3 Position(int body) const;
    float Speed(int body) const;

private:
    btCollisionShape* MakeShape(const PeerShape& s, engine::Pose& offset);

    const PeerScene& _scene;
    std::unique_ptr<btCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    std::vector<std::unique_ptr<btStridingMeshInterface>> _meshes;
    std::vector<std::unique_ptr<btMotionState>> _motions;
    std::vector<std::unique_ptr<btRigidBody>> _bodies;
    std::vector<engine::Pose> _offsets;  // each Bullet object's frame in its body's frame
    struct Follower {
        int body = 0;
        int shape = 0;       // index among the body's shapes
        engine::Pose local;  // in the body's frame
        std::unique_ptr<btCollisionObject> object;
    };
    std::vector<Follower> _followers;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    long _step = 0;
};

}  // namespace peers
