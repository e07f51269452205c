#pragma once

#include <string>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// The layer the birds' colliders live on; flocks search it for neighbours.
inline constexpr int kBirdLayer = 8;

// What a level says about one flock; the defaults are those of a freshly added BoidMaster.
struct FlockSettings {
    int birdCount = 10;
    float spawnRadius = 100.0f;
    float neighborDistance = 10.0f;
    float speed = 10.0f;
    float speedVariation = 1.0f;
    float rotationCoefficient = 5.0f;
    int birdLayer = kBirdLayer;
    // Size of a bird's collider: the birds only need to be found by their neighbours' queries.
    float birdRadius = 0.5f;
};

// One bird at a world pose: a root object on the given layer with a small trigger sphere (so
// the aeroplane flies through it) and a BoidUnit waiting for its master.
engine::GameObject* BuildBird(const engine::Vector3& position, const engine::Quaternion& rotation, int layer,
                              float radius);

// A flock object carrying a BoidMaster configured from the settings, whose template builds the
// birds above. Its birds are spawned when the master starts (the first frame after building)
// and become children of the flock's parent, like every bird a master spawns.
engine::GameObject* BuildFlock(const std::string& name, const engine::Vector3& position,
                               const engine::Quaternion& rotation, const FlockSettings& settings = {},
                               engine::Transform* parent = nullptr);

}  // namespace content
