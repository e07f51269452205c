/*
 * Puts trigger entry and each further step inside through the same Visit test, so an aeroplane
 * turned away on entry is served once the hub's flags allow it.
 */
#include "play/EnterShop.h"

#include "hub/MainManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "play/GameProgressTracker.h"

void EnterShop::OnTriggerEnter(engine::Collider& other) {
    engine::Log::Info("EnterTarget: ");
    Visit(other);
}

void EnterShop::OnTriggerStay(engine::Collider& other) {
    Visit(other);
}

void EnterShop::Visit(engine::Collider& other) {
    engine::Transform* parent = other.transform().parent();
    if (!parent || parent->name() != "FixRotation") return;
    const MainManager* hub = MainManager::Instance();
    // No reload and no fill while the attempt has ended: the revive brings its own fuel.
    if (!hub->bEmpty || hub->bFailed) return;
    if (gameProgressTracker) gameProgressTracker->OnEnterShop();
    // The shop is this trigger's parent, so hiding it switches the trigger off as well.
    if (engine::Transform* shop = transform().parent()) shop->gameObject().SetActive(false);
}
