/*
 * Turns the dial's hand to the fuel level each frame, then applies the shared dimming and
 * blinking.
 */
#include "fuel/FuelProgressBarDial.h"

#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/Image.h"

namespace Vantor {

void FuelProgressBarDial::Update() {
    if (!HasFuelModel()) return;
    const float f = Fuel();
    if (dialHand) {
        // Half a tank gives 0.5 * -180 + 90 = 0 degrees.
        dialHand->transform().SetRotation(
            engine::Quaternion::AngleAxis(f * -180.0f + 90.0f, {0.0f, 0.0f, 1.0f}));
    }
    DimFullBar(f);
    Blink(f);
}

}  // namespace Vantor
