#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"

namespace engine {
class GameObject;
}

namespace Vantor {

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
};

}  // namespace Vantor
