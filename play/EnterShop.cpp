/*
 * Responds only to a collider whose parent is named "FixRotation" while the manager's bEmpty is
 * set. The tracker is notified first, then the trigger's parent is deactivated, taking this
 * trigger with it.
 */
#include "play/EnterShop.h"

#include "hub/MainManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "play/GameProgressTracker.h"

void EnterShop::OnTriggerEnter(engine::Collider& other) {
    engine::Log::Info("EnterTarget: ");
    engine::Transform* parent = other.transform().parent();
    if (!parent || parent->name() != "FixRotation" || !MainManager::Instance()->bEmpty) return;
    if (gameProgressTracker) gameProgressTracker->OnEnterShop();
    if (engine::Transform* shop = transform().parent()) shop->gameObject().SetActive(false);
}
