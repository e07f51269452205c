#include "play/WaypointArrow.h"

#include <cmath>

#include "hub/MainManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"

namespace Vantor {

namespace {

// The steepest the arrow may point toward or away from the viewer, in degrees out of the
// picture's plane. Pointing along the view it would shrink to a dot, so a target behind the
// aeroplane gets an arrow that points to the side the turn should go, still leaning back a
// little, and one far ahead leans up the picture.
constexpr float kMaxAngleOutOfPicture = 35.0f;

engine::Vector3 KeepInPicture(engine::Vector3 direction, const engine::Transform& view) {
    using engine::Vector3;
    const Vector3 towardViewer = -view.forward();
    const float limit = engine::Mathf::Sin(kMaxAngleOutOfPicture * engine::Mathf::Deg2Rad);
    const float along = Vector3::Dot(direction, towardViewer);
    const float inPicture = std::sqrt(1.0f - limit * limit);
    if (along > limit) {
        // Behind, the way to turn is what matters: toward the target's side, right when dead astern.
        const Vector3 side = Vector3::Dot(direction, view.right()) < 0.0f ? -view.right() : view.right();
        return side * inPicture + towardViewer * limit;
    }
    if (along < -limit) {
        // Far ahead it would shrink as well: tip it up the picture, which reads as "on ahead".
        Vector3 across = direction - towardViewer * along;
        across = across.magnitude() > 1e-3f ? across.normalized() : view.up();
        return across * inPicture - towardViewer * limit;
    }
    return direction;
}

}  // namespace

void WaypointArrow::Update() {
    if (!waypointArrow || !target) return;
    if (MainManager::Instance()->bFailed) {
        waypointArrow->gameObject().SetActive(false);
        return;
    }
    waypointArrow->gameObject().SetActive(true);
    engine::Vector3 direction = (target->position() - waypointArrow->position()).normalized();
    if (const engine::Camera* camera = engine::Camera::main())
        direction = KeepInPicture(direction, camera->transform());
    const engine::Quaternion wanted = engine::Quaternion::LookRotation(direction, engine::Vector3::up());
    waypointArrow->SetRotation(engine::Quaternion::Slerp(waypointArrow->rotation(), wanted,
                                                         engine::Time::deltaTime() * rotateSpeed));
}

}  // namespace Vantor
