#include "content/FollowCamera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "presentation/CameraShake.h"

namespace content {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Signed angle in degrees from one flat direction to another, positive turning right.
float FlatAngle(Vector3 from, Vector3 to) {
    const float cross = from.z * to.x - from.x * to.z;
    return engine::Mathf::Atan2(cross, Vector3::Dot(from, to)) * Mathf::Rad2Deg;
}

// The bank of a transform in degrees, positive with the right wing down.
float Bank(const engine::Transform& t) {
    return engine::Mathf::Asin(Mathf::Clamp(-t.right().y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

}  // namespace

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
    const float dt = engine::Time::deltaTime();

    // The heading over the ground, so rolling and pitching do not swing the camera about; a
    // target pointing straight up or down keeps the last one.
    Vector3 flat = followed.forward();
    flat.y = 0.0f;
    if (flat.magnitude() > 0.2f || newTarget) {
        const Vector3 heading = flat.magnitude() > 1e-4f ? flat.normalized() : Vector3::forward();
        if (!newTarget && dt > 0.0f) {
            const float rate = FlatAngle(_heading, heading) / dt;
            _turnRate = Mathf::Lerp(_turnRate, rate, 1.0f - engine::Mathf::Exp(-3.0f * dt));
        } else if (newTarget) {
            _turnRate = 0.0f;
        }
        _heading = heading;
    }

    const Vector3 wanted = position - _heading * distance + Vector3::up() * height;
    engine::Transform& self = transform();
    // Smoothing follows from where the view would be without last frame's shake.
    const Vector3 settled = self.position() - _shakeApplied;
    _shakeApplied = Vector3::zero();
    Vector3 place = wanted;
    const float ease = 1.0f - engine::Mathf::Exp(-smoothing * dt);
    if (!newTarget && Vector3::Distance(settled, wanted) < snapDistance)
        place = Vector3::Lerp(settled, wanted, ease);

    // Aim where the turn is taking the target, not only where its nose points now.
    const float lead = Mathf::Clamp(_turnRate * turnLead, -45.0f, 45.0f);
    const Vector3 ahead = Quaternion::Euler(0.0f, lead, 0.0f) * _heading;
    const Vector3 aim = position + ahead * lookAhead + Vector3::up() * aimHeight;
    const Vector3 look = aim - place;
    if (look.magnitude() < 1e-4f) {
        self.SetPosition(place);
        return;
    }
    const float lean = Mathf::Clamp(Bank(followed) * leanFactor, -maxLean, maxLean);
    _lean = newTarget ? lean : Mathf::Lerp(_lean, lean, ease);
    // A positive bank lowers the right wing; the view leans the same way about its own axis.
    const Quaternion view =
        Quaternion::LookRotation(look, Vector3::up()) * Quaternion::Euler(0.0f, 0.0f, -_lean);
    if (const auto* shake = GetComponent<Vantor::CameraShake>()) _shakeApplied = view * shake->Offset();
    self.SetPositionAndRotation(place + _shakeApplied, view);
}

}  // namespace content
