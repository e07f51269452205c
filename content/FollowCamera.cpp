#include "content/FollowCamera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

namespace content {

using engine::Vector3;

bool FollowCamera::FindTarget() {
    if (_target && _target->activeInHierarchy()) return false;
    _target = engine::GameObject::Find(targetName);
    return static_cast<bool>(_target);
}

void FollowCamera::LateUpdate() {
    const bool newTarget = FindTarget();
    if (!_target) return;
    const engine::Transform& followed = _target->transform();
    const Vector3 position = followed.position();

    // The heading over the ground, so rolling and pitching do not swing the camera about; a
    // target pointing straight up or down keeps the last one.
    Vector3 flat = followed.forward();
    flat.y = 0.0f;
    if (flat.magnitude() > 0.2f || newTarget)
        _heading = flat.magnitude() > 1e-4f ? flat.normalized() : Vector3::forward();

    const Vector3 wanted = position - _heading * distance + Vector3::up() * height;
    engine::Transform& self = transform();
    Vector3 place = wanted;
    if (!newTarget && Vector3::Distance(self.position(), wanted) < snapDistance) {
        // Frame-rate independent easing towards the wanted place.
        const float t = 1.0f - std::exp(-smoothing * engine::Time::deltaTime());
        place = Vector3::Lerp(self.position(), wanted, t);
    }
    const Vector3 aim = position + _heading * lookAhead + Vector3::up() * 0.5f;
    const Vector3 look = aim - place;
    if (look.magnitude() < 1e-4f) {
        self.SetPosition(place);
        return;
    }
    self.SetPositionAndRotation(place, engine::Quaternion::LookRotation(look, Vector3::up()));
}

}  // namespace content
