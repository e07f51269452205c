#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace content {

// While the menus are up, the main camera circles slowly over the scenery behind them, so the
// title stands over a living landscape. It turns on real time (the menus may stop the clock)
// and lets go of the camera when its object is switched off, which a level's start does.
class MenuFlyby : public engine::Component {
public:
    engine::Vector3 centre;
    float radius = 150.0f;
    float height = 32.0f;
    float degreesPerSecond = 3.0f;

    void LateUpdate() override;

private:
    float _angle = 200.0f;
};

}  // namespace content
