#pragma once

#include "hub/GameplayEvents.h"
#include "platform/core/Component.h"

namespace Vantor {

// The aeroplane's fuel for one level attempt, as a fraction of a full tank. It burns from
// take-off on and announces low fuel and the failed flight; the failed-flight event is also
// the game's general level-failed signal, relayed here for a used-up last life.
class FuelController : public engine::Component, public FuelEvents {
public:
    // How fast the fuel is used. Higher number - harder gameplay.
    float consumptionRate = 1.0f;
    // How much fuel is added by each pickup. Higher number - easier gameplay.
    float pickupFuelAmount = 0.25f;
    // Amount of fuel user receives on reviving.
    float reviveFuelAmount = 0.5f;

    float fuelAmount() const { return _fuelAmount; }
    void SetFuelAmount(float value) { _fuelAmount = value; }

    void Refull();
    void HandlePickupCollected();
    void HandleTakeOff();
    void HandleRevive();

    bool isConsuming() const { return _isConsuming; }
    bool lowFuelRegistered() const { return _lowFuelRegistered; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    float _fuelAmount = 0.0f;
    bool _isConsuming = false;
    bool _lowFuelRegistered = false;
};

}  // namespace Vantor
