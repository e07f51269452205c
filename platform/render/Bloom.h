#pragma once

#include "platform/render/ImageEffect.h"

namespace engine {

// Glow around bright parts of the picture: pixels brighter than the threshold bleed light,
// scaled by the intensity.
class Bloom : public ImageEffect {
public:
    float intensity = 0.5f;
    float threshold = 0.5f;

    const char* effectName() const override { return "Bloom"; }
};

}  // namespace engine
