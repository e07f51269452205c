#pragma once

#include <memory>
#include <vector>

#include "bench/peers/PeerScene.h"
#include "platform/physics/PhysicsScene.h"

namespace peers {

// Our physics holding a PeerScene: one PhysicsScene body per described body, stepped with the
// described inputs.
class OurWorld {
public:
    explicit OurWorld(const PeerScene& scene);

    // The inputs of the next recorded step, then one step of the scene's dt.
    void Step();
    int BodyCount() const { return _physics.BodyCount(); }
    engine::Vector3 Position(int body) const { return _physics.GetPose(_ids[body]).position; }
    float Speed(int body) const { return _physics.GetVelocity(_ids[body]).magnitude(); }
    engine::PhysicsScene& physics() { return _physics; }

private:
    const PeerScene& _scene;
    engine::PhysicsScene _physics;
    std::vector<engine::BodyId> _ids;
    std::vector<std::shared_ptr<const engine::HeightField>> _fields;
    std::vector<std::shared_ptr<const engine::TriangleMesh>> _meshes;
    long _step = 0;
};

}  // namespace peers
