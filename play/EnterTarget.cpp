/*
 * Shows green_zone until the delivery while the hub is not bEmpty, and hands the one delivery to
 * the tracker.
 */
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
    // Only a collider whose parent is named FixRotation counts, so renaming that object stops
    // deliveries.
    if (!parent || parent->name() != "FixRotation" || MainManager::Instance()->bEmpty || _activated) return;
    // Set before the tracker is called, so another collider entering later cannot deliver twice.
    _activated = true;
    if (gameProgressTracker) gameProgressTracker->OnEnterTarget();
    if (engine::Transform* destination = transform().parent()) destination->gameObject().SetActive(false);
}
