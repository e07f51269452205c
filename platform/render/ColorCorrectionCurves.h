#pragma once

#include "platform/render/ImageEffect.h"

namespace engine {

// Colour grading of the picture; saturation runs from 0 (grey) to 1 (full colour).
class ColorCorrectionCurves : public ImageEffect {
public:
    float saturation = 1.0f;

    const char* effectName() const override { return "ColorCorrectionCurves"; }
};

}  // namespace engine
