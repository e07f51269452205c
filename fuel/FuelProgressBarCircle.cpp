/*
 * Passes the fuel level to both bars each frame, as scale or as fill amount, and then lets the
 * base class dim and blink.
 */
#include "fuel/FuelProgressBarCircle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace Vantor {

void FuelProgressBarCircle::Update() {
    if (!HasFuelModel()) return;
    const float f = Fuel();
    if (decreaseByScaling) {
        if (barFuelFull) barFuelFull->transform().SetLocalScale({f, f, 1.0f});
        if (barFuelLow) barFuelLow->transform().SetLocalScale({f, f, 1.0f});
    } else if (barFuelFull) {
        barFuelFull->SetFillAmount(f);
        // Read back from the full bar, so both show the same fill.
        if (barFuelLow) barFuelLow->SetFillAmount(barFuelFull->fillAmount());
    }
    DimFullBar(f);
    Blink(f);
}

}  // namespace Vantor
