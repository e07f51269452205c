#pragma once

namespace engine {

// Smooth 2-D gradient noise with values in [0, 1]; the same coordinates always give the
// same value, whatever the random seed.
class Noise {
public:
    static float Perlin(float x, float y);
};

}  // namespace engine
