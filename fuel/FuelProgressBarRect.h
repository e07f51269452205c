#pragma once

#include "fuel/FuelGauge.h"

namespace engine {
class Slider;
}

namespace Vantor {

// A straight fuel bar driven by a slider.
class FuelProgressBarRect : public FuelGauge {
public:
    void HandleSliderValueChanged();

    void Update() override;

protected:
    void StartGauge() override;

private:
    engine::Ref<engine::Slider> _slider;
};

}  // namespace Vantor
