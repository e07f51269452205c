#pragma once

#include "platform/render/ImageEffect.h"

namespace engine {

// Film grain and scratches over the picture; switched on and off through its enabled flag.
class NoiseAndScratches : public ImageEffect {
public:
    bool monochrome = true;
    float grainIntensityMin = 0.1f;
    float grainIntensityMax = 0.2f;
    float scratchIntensityMin = 0.05f;
    float scratchIntensityMax = 0.25f;

    const char* effectName() const override { return "NoiseAndScratches"; }
};

}  // namespace engine
