#include "play/WaypointArrow.h"

#include "hub/MainManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace Vantor {

void WaypointArrow::Update() {
    if (!waypointArrow || !target) return;
    if (MainManager::Instance()->bFailed) {
        waypointArrow->gameObject().SetActive(false);
        return;
    }
    waypointArrow->gameObject().SetActive(true);
    const engine::Vector3 direction = target->position() - waypointArrow->position();
    const engine::Quaternion wanted = engine::Quaternion::LookRotation(direction, engine::Vector3::up());
    waypointArrow->SetRotation(engine::Quaternion::Slerp(waypointArrow->rotation(), wanted,
                                                         engine::Time::deltaTime() * rotateSpeed));
}

}  // namespace Vantor
