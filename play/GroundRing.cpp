#include "play/GroundRing.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "play/WaypointArrow.h"

namespace Vantor {

using engine::Vector3;

void GroundRing::LateUpdate() {
    if (!ring) return;
    const engine::Transform* above = arrow ? arrow->target.get() : follow.get();
    bool found = false;
    engine::RaycastHit ground;
    if (above && above->gameObject().activeInHierarchy()) {
        // The first solid thing below that is not part of what the ring follows (the aeroplane's
        // own hull, say); trigger volumes are not ground.
        for (const engine::RaycastHit& hit :
             engine::Physics::RaycastAll(above->position(), Vector3::down())) {
            if (hit.collider && hit.collider->transform().IsChildOf(*above)) continue;
            ground = hit;
            found = true;
            break;
        }
    }
    if (ring->gameObject().activeSelf() != found) ring->gameObject().SetActive(found);
    if (stem && stem->gameObject().activeSelf() != found) stem->gameObject().SetActive(found);
    if (!found) return;
    ring->SetPosition(ground.point + Vector3::up() * lift);
    if (stem) {
        const float height = ground.distance;
        stem->SetPosition(ground.point + Vector3::up() * (height * 0.5f));
        stem->SetLocalScale({stemWidth, height, stemWidth});
    }
}

}  // namespace Vantor
