#include "fuel/LowFuelWarning.h"

#include "fuel/FuelController.h"
#include "platform/core/Engine.h"

namespace Vantor {

bool LowFuelWarning::Wanted() {
    if (!fuelController) fuelController = engine::FindObjectOfType<FuelController>();
    // A finished level switches its fuel model off: nothing burns, nothing to warn of.
    return fuelController && fuelController->isActiveAndEnabled() &&
           fuelController->fuelAmount() < FuelEvents::LOW_FUEL_PERCENT;
}

}  // namespace Vantor
