#include "play/WaypointArrow.h"

#include "hub/MainManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "play/GoalBearing.h"

namespace Vantor {

// After the camera has moved for the frame (it is made before any level), so the arrow and the
// marker read the same picture.
void WaypointArrow::LateUpdate() {
    if (!waypointArrow || !target) return;
    if (MainManager::Instance()->bFailed) {
        waypointArrow->gameObject().SetActive(false);
        return;
    }
    waypointArrow->gameObject().SetActive(true);
    const engine::Vector3 from = waypointArrow->position(), goal = target->position();
    engine::Vector3 direction = goal - from;
    if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Transform& view = camera->transform();
        direction = GoalBearing::Of(view, from, goal).PointerDirection(view, from, goal);
    }
    const engine::Quaternion wanted = engine::Quaternion::LookRotation(direction, engine::Vector3::up());
    waypointArrow->SetRotation(turnAtOnce
                                   ? wanted
                                   : engine::Quaternion::Slerp(waypointArrow->rotation(), wanted,
                                                               engine::Time::deltaTime() * rotateSpeed));
}

}  // namespace Vantor
