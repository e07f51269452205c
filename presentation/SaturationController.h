#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class ColorCorrectionCurves;
}

namespace Vantor {

// The take-off cue: half a second after take-off the picture drops to grey and rises back
// to full colour.
class SaturationController : public engine::Component {
public:
    void OnTakeOff();

    void Start() override;
    void OnDisable() override;

private:
    engine::Routine OnTakeOffCore();

    engine::Ref<engine::ColorCorrectionCurves> _colorCorrectionFx;
    float _saturationTweenStartTime = 0.0f;
};

}  // namespace Vantor
