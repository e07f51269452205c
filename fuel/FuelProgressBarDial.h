#pragma once

#include "fuel/FuelGauge.h"

namespace Vantor {

// A dial whose hand points at the level: +90 degrees empty, -90 degrees full.
class FuelProgressBarDial : public FuelGauge {
public:
    engine::Ref<engine::Image> dialHand;

    void Update() override;
};

}  // namespace Vantor
