#include "play/EnterTarget.h"

#include "hub/MainManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "play/GameProgressTracker.h"

void EnterTarget::Update() {
    if (!_activated && green_zone) green_zone->SetActive(!MainManager::Instance()->bEmpty);
}

void EnterTarget::OnTriggerEnter(engine::Collider& other) {
    engine::Transform* parent = other.transform().parent();
    if (parent) engine::Log::Info("EnterTarget: " + parent->name());
    Deliver(other);
}

void EnterTarget::OnTriggerStay(engine::Collider& other) {
    Deliver(other);
}

void EnterTarget::Deliver(engine::Collider& other) {
    engine::Transform* parent = other.transform().parent();
    if (!parent || parent->name() != "FixRotation" || _activated) return;
    const MainManager* hub = MainManager::Instance();
    // An ended attempt (failed, or its level done) takes no delivery: the parcel would score
    // and leave a revived level with nothing to finish it on.
    if (hub->bEmpty || hub->bFailed) return;
    _activated = true;
    if (gameProgressTracker) gameProgressTracker->OnEnterTarget();
    if (engine::Transform* destination = transform().parent()) destination->gameObject().SetActive(false);
}
