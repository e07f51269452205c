#pragma once

#include "platform/math/Color.h"

namespace engine {

// How a surface looks: its colour (alpha below 1 draws it see-through, after the solid
// surfaces), the light it gives off by itself, and whether it is shaded in facets or smoothly.
struct Material {
    Color color = Color::white();
    // Added after lighting, so an emissive surface glows in the dark and feeds the bloom.
    Color emission = Color::black();
    // Facets take the triangle's own normal, whatever the mesh's normals say.
    bool flatShading = false;
    // Ignores the light altogether (glow zones, markers).
    bool unlit = false;

    static Material Solid(Color color, bool flat = false) {
        Material m;
        m.color = color;
        m.flatShading = flat;
        return m;
    }
    bool isTransparent() const { return color.a < 0.999f; }
};

}  // namespace engine
