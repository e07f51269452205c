#include "content/MenuFlyby.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"

namespace content {

using engine::Vector3;

void MenuFlyby::LateUpdate() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    _angle = std::fmod(_angle + degreesPerSecond * engine::Time::unscaledDeltaTime(), 360.0f);
    const float a = _angle * engine::Mathf::Deg2Rad;
    const Vector3 eye =
        centre + Vector3(engine::Mathf::Sin(a) * radius, height, engine::Mathf::Cos(a) * radius);
    // Aimed a little down at the centre: the land fills the lower half, the sky the top.
    const Vector3 aim = centre + Vector3(0.0f, 14.0f, 0.0f);
    camera->transform().SetPositionAndRotation(eye,
                                               engine::Quaternion::LookRotation(aim - eye, Vector3::up()));
}

}  // namespace content
