#include "scenery/BoidMaster.h"

#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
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

void BoidMaster::Enlist(BoidUnit& bird) {
    for (const engine::Ref<BoidUnit>& known : _birds)
        if (known == &bird) return;
    _birds.emplace_back(&bird);
}

void BoidMaster::GatherIfStale() {
    const long long frame = engine::Time::frameCount();
    if (frame == _gatheredFrame && neighborDistance == _gatheredReach && searchLayer == _gatheredLayers)
        return;
    _gatheredFrame = frame;
    _gatheredReach = neighborDistance;
    _gatheredLayers = searchLayer;
    // Birds that left the flock, were destroyed or are switched off no longer count.
    _points.clear();
    size_t kept = 0;
    for (size_t i = 0; i < _birds.size(); ++i) {
        BoidUnit* unit = _birds[i].get();
        if (!unit || unit->master != this) continue;
        if (unit->isActiveAndEnabled()) _points.push_back(unit->transform().position());
        if (kept != i) _birds[kept] = _birds[i];
        ++kept;
    }
    _birds.resize(kept);
    _neighbourhood.Gather(engine::PhysicsWorld::Current(), _points, neighborDistance,
                          static_cast<uint32_t>(static_cast<int>(searchLayer)));
}

float BoidMaster::HeadingKept(float dt) {
    const float exponent = -rotationCoefficient * dt;
    // Compared by its bits, so that a rate or step that is not a number still finds it kept.
    uint32_t bits;
    std::memcpy(&bits, &exponent, sizeof bits);
    if (!_keptKnown || bits != _keptExponentBits) {
        _keptKnown = true;
        _keptExponentBits = bits;
        _kept = engine::Mathf::Exp(exponent);
    }
    return _kept;
}

const std::vector<engine::Collider*>& BoidMaster::NeighboursOf(const Vector3& p) {
    GatherIfStale();
    if (_neighbourhood.Covers(p, neighborDistance)) {
        _neighbourhood.Find(p, neighborDistance, _found);
    } else {
        // A bird new to the flock this frame, or one moved away by something else.
        _found = engine::Physics::OverlapSphere(p, neighborDistance, searchLayer);
    }
    return _found;
}

}  // namespace Vantor
