#include "scenery/BoidUnit.h"

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Noise.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "scenery/BoidMaster.h"

namespace Vantor {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

void BoidUnit::Update() {
    if (!master) return;
    BoidMaster& flock = *master;
    if (!(_enlistedWith == &flock)) {
        flock.Enlist(*this);
        _enlistedWith = &flock;
    }
    engine::Transform& self = transform();
    const float dt = engine::Time::deltaTime();

    const Vector3 p = self.position();
    const Quaternion r = self.rotation();

    Vector3 separation = Vector3::zero();
    Vector3 alignment = flock.transform().forward();
    Vector3 cohesion = flock.transform().position();

    const std::vector<engine::Collider*>& neighbours = flock.NeighboursOf(p);
    // The bird's own collider is part of the neighbourhood; without it (no search layer set)
    // there is nothing to average over, so the bird holds still rather than fly off to NaN.
    const int n = static_cast<int>(neighbours.size());
    if (n == 0) return;

    for (engine::Collider* neighbour : neighbours) {
        if (&neighbour->gameObject() == &gameObject()) continue;
        const engine::Transform& q = neighbour->transform();
        const Vector3 position = q.position();
        separation += GetSeparationVector(p, position, flock.neighborDistance);
        alignment += q.forward();
        cohesion += position;
    }

    const float average = 1.0f / static_cast<float>(n);
    alignment *= average;
    const Vector3 cohesionDirection = (cohesion * average - p).normalized();

    const Vector3 direction = (separation + alignment + cohesionDirection).normalized();
    const Quaternion desired = Quaternion::FromToRotation(Vector3::forward(), direction);
    // Keeping e^(-k dt) of the old heading makes the turn independent of the frame rate.
    if (desired != r) self.SetRotation(Quaternion::Slerp(desired, r, flock.HeadingKept(dt)));

    const float noise = engine::Noise::Perlin(engine::Time::time(), engine::Random::value() * 10.0f);
    const float speedNow = flock.speed * ((noise * 2.0f - 1.0f) * flock.speedVariation + 1.0f);
    self.SetPosition(p + self.forward() * speedNow * dt);
}

Vector3 BoidUnit::GetSeparationVector(const Vector3& position, const Vector3& other,
                                      float neighbourhood) const {
    const Vector3 diff = position - other;
    const float distance = diff.magnitude();
    // Two birds on the same spot have no direction to part in.
    if (distance == 0.0f) return Vector3::zero();
    const float scaler = Mathf::Clamp01(1.0f - distance / neighbourhood);
    return diff * scaler / distance;
}

}  // namespace Vantor
