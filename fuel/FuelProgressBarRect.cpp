/*
 * Feeds the fuel level to a slider each frame, while the bars are adjusted separately in
 * HandleSliderValueChanged from the slider's own value.
 */
#include "fuel/FuelProgressBarRect.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace Vantor {

void FuelProgressBarRect::StartGauge() {
    _slider = GetComponent<engine::Slider>();
}

void FuelProgressBarRect::Update() {
    if (!HasFuelModel()) return;
    const float f = Fuel();
    if (_slider) _slider->SetValue(f);
    Blink(f);
}

void FuelProgressBarRect::HandleSliderValueChanged() {
    if (barFuelFull && barFuelLow) {
        auto* full = barFuelFull->GetComponent<engine::RectTransform>();
        auto* low = barFuelLow->GetComponent<engine::RectTransform>();
        // Gives the low bar the full bar's upper anchor, so both end at the same point.
        if (full && low) low->SetAnchorMax(full->anchorMax());
    }
    // Without a slider the level counts as empty.
    DimFullBar(_slider ? _slider->value() : 0.0f);
}

}  // namespace Vantor
