#include "fuel/FuelController.h"

#include "fuel/PickupSphere.h"
#include "hub/GameplayEvents.h"
#include "hub/MainManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Vantor {

void FuelController::OnEnable() {
    PickupSphere::OnCollectEvent.Attach(this, &FuelController::HandlePickupCollected);
    TakeOffEvents::OnTakeOffEvent.Attach(this, &FuelController::HandleTakeOff);
    ReviveEvents::OnReviveGranted.Attach(this, &FuelController::HandleRevive);
}

void FuelController::OnDisable() {
    PickupSphere::OnCollectEvent.Detach(this, &FuelController::HandlePickupCollected);
    TakeOffEvents::OnTakeOffEvent.Detach(this, &FuelController::HandleTakeOff);
    ReviveEvents::OnReviveGranted.Detach(this, &FuelController::HandleRevive);
}

void FuelController::Start() {
    _fuelAmount = 1.0f;
}

void FuelController::Update() {
    MainManager* hub = MainManager::Instance();
    if (hub->bInfo) return;

    // Once the attempt has ended (failed, or its level done) the tank holds: nothing burns
    // behind the failure screen or the end popup, and no second failure can follow the first.
    // A revive reopens the attempt and the burning goes on.
    const bool burning = _isConsuming && !hub->bFailed;
    if (burning) {
        _fuelAmount += consumptionRate * engine::Time::deltaTime() * -0.01f;
        if (!_lowFuelRegistered && _fuelAmount < LOW_FUEL_PERCENT) {
            // Set even without listeners, so a late subscriber never hears a stale warning.
            _lowFuelRegistered = true;
            if (OnFuelLowEvent.HasHandlers()) OnFuelLowEvent.Raise();
        }
    }

    // Nobody to tell the tank is dry: it stays at empty instead of sinking ever further below.
    if (_fuelAmount < 0.0f && !OnFuelEmptyEvent.HasHandlers()) _fuelAmount = 0.0f;

    if (_fuelAmount <= 0.0f && burning && OnFuelEmptyEvent.HasHandlers()) {
        _isConsuming = false;
        hub->iGameOverType = 0;
        OnFuelEmptyEvent.Raise();
    }

    if (hub->bGameOver) {
        if (OnFuelEmptyEvent.HasHandlers()) {
            hub->iGameOverType = 1;
            OnFuelEmptyEvent.Raise();
        }
        hub->bGameOver = false;
    }
}

void FuelController::HandlePickupCollected() {
    _fuelAmount += pickupFuelAmount;
    // Back at or above the threshold, the low-fuel warning is armed again.
    if (_fuelAmount >= LOW_FUEL_PERCENT) _lowFuelRegistered = false;
    // Surplus is lost: 0.9 + 0.25 is capped at 1.
    if (_fuelAmount > 1.0f) _fuelAmount = 1.0f;
    engine::Log::Info("fuelAmount: " + engine::FloatText(_fuelAmount));
}

void FuelController::HandleTakeOff() {
    _isConsuming = true;
}

void FuelController::HandleRevive() {
    MainManager* hub = MainManager::Instance();
    _isConsuming = true;
    if (hub->iGameOverType == 0) {
        _fuelAmount = reviveFuelAmount;
        // The warning is rearmed only if the revive amount lies above the threshold; otherwise it
        // would sound again straight away.
        if (reviveFuelAmount > LOW_FUEL_PERCENT) _lowFuelRegistered = false;
    } else if (hub->iGameOverType == 1) {
        _fuelAmount = 1.0f;
        _lowFuelRegistered = false;
        hub->bGiveLife = true;
    }
    gameObject().SetActive(true);
}

// Fills the tank and rearms the warning without starting or stopping the burn.
void FuelController::Refull() {
    _fuelAmount = 1.0f;
    _lowFuelRegistered = false;
}

}  // namespace Vantor
