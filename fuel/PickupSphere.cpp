#include "fuel/PickupSphere.h"

#include "fuel/Collectible.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "scenery/BoidMaster.h"

namespace Vantor {

void PickupSphere::Start() {
    // A restored collectible is a pickup again: without this it could never be collected twice.
    if (collectible) {
        engine::Ref<PickupSphere> self(this);
        collectible->OnRestored.push_back([self](engine::GameObject&) {
            if (self) self->_activated = false;
        });
    }
    // About half of the pickups take part in any attempt.
    if (engine::Random::Range(0, 100) < 50) gameObject().SetActive(false);
}

void PickupSphere::OnTriggerEnter(engine::Collider& other) {
    if (_activated) return;
    // The aeroplane is known by its sensor's parent's name, not by a tag: intended, and the same
    // test as the delivery zones' and the shop's, so a bird or any other body never collects.
    engine::Transform* parent = other.transform().parent();
    if (!parent || parent->name() != "FixRotation") return;
    _activated = true;
    if (OnCollectEvent.HasHandlers()) {
        target_pickup_type = pickup_type;
        OnCollectEvent.Raise();
    }
    if (collectible) collectible->Collect();
    // A pickup held by a flock scatters it: its birds keep far apart from then on. Intended.
    if (auto* flock = GetComponentInParent<BoidMaster>()) flock->neighborDistance = 250.0f;
}

}  // namespace Vantor
