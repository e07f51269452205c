#pragma once

#include "fuel/FuelGauge.h"

namespace Vantor {

// A circular fuel gauge: the bars' fill (or scale) shows the level.
class FuelProgressBarCircle : public FuelGauge {
public:
    // Instead of changing fill amount of the bar, the script will change the scale.
    bool decreaseByScaling = false;

    void Update() override;
};

}  // namespace Vantor
