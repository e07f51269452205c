#pragma once

#include "platform/core/Ref.h"
#include "presentation/HudWarning.h"

namespace Vantor {

class FuelController;

// "LOW FUEL" on the HUD, with a soft reminder, while the tank is below the low-fuel threshold
// in flight; a pickup, the shop or a revive that lifts it back puts the warning away.
class LowFuelWarning : public HudWarning {
public:
    engine::Ref<FuelController> fuelController;  // found by type when unset

protected:
    bool Wanted() override;
};

}  // namespace Vantor
