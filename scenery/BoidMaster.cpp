#include "scenery/BoidMaster.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "scenery/BoidUnit.h"

namespace Vantor {

using engine::Quaternion;
using engine::Random;
using engine::Vector3;

void BoidMaster::Start() {
    for (int i = 0; i < spawnCount; ++i) Spawn();
}

engine::GameObject* BoidMaster::Spawn() {
    return Spawn(transform().position() + Random::insideUnitSphere() * spawnRadius);
}

engine::GameObject* BoidMaster::Spawn(const Vector3& position) {
    // A quarter of the way toward a random rotation: the flock starts roughly on the master's heading.
    const Quaternion rotation = Quaternion::Slerp(transform().rotation(), Random::rotationUniform(), 0.25f);
    if (!boidTemplate) return nullptr;
    engine::GameObject* boid = boidTemplate(position, rotation);
    if (!boid) return nullptr;
    if (auto* unit = boid->GetComponent<BoidUnit>()) unit->master = this;
    if (engine::Transform* parent = transform().parent()) boid->transform().SetParent(parent, true);
    return boid;
}

}  // namespace Vantor
