#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "scenery/FlockNeighbourhood.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace Vantor {

class BoidUnit;

// Holds a flock's settings and spawns its birds around itself once, when it starts. The birds
// steer themselves (BoidUnit); the master only gives them a heading and a place to circle.
class BoidMaster : public engine::Component {
public:
    // Makes one new bird at the given world pose: a root object carrying a BoidUnit and a
    // collider on one of the search layers. Content supplies it; scenes without it spawn nothing.
    using BoidTemplate = std::function<engine::GameObject*(const engine::Vector3& position,
                                                           const engine::Quaternion& rotation)>;

    BoidTemplate boidTemplate;
    int spawnCount = 10;
    float spawnRadius = 100.0f;
    float neighborDistance = 10.0f;
    float speed = 10.0f;
    // Relative amplitude of the speed noise: speed varies in speed * (1 -/+ speedVariation).
    float speedVariation = 1.0f;
    // Turning rate k: each frame a bird covers 1 - e^(-k dt) of the turn toward its desired heading.
    float rotationCoefficient = 5.0f;
    engine::LayerMask searchLayer;

    // A bird at a random point inside the spawn sphere; nullptr without a template.
    engine::GameObject* Spawn();
    // A bird at the given world position; nullptr without a template.
    engine::GameObject* Spawn(const engine::Vector3& position);

    void Start() override;

    // The colliders within neighborDistance of p on the search layers, as a sphere query there
    // finds them and in its order. The flock gathers its surroundings once per frame for all its
    // birds, so each bird's look around costs a pass over a few candidates. The list holds until
    // the next call.
    const std::vector<engine::Collider*>& NeighboursOf(const engine::Vector3& p);
    // A bird of this flock takes part in the gathering from the next frame on.
    void Enlist(BoidUnit& bird);
    // e^(-rotationCoefficient dt): the share of its old heading a bird keeps over a frame of dt,
    // the same for the whole flock, so it is worked out once a frame.
    float HeadingKept(float dt);

private:
    void GatherIfStale();

    std::vector<engine::Ref<BoidUnit>> _birds;
    FlockNeighbourhood _neighbourhood;
    // What the last gathering was made for.
    long long _gatheredFrame = -1;
    float _gatheredReach = 0.0f;
    int _gatheredLayers = 0;
    std::vector<engine::Vector3> _points;
    std::vector<engine::Collider*> _found;
    bool _keptKnown = false;
    uint32_t _keptExponentBits = 0;
    float _kept = 1.0f;
};

}  // namespace Vantor
