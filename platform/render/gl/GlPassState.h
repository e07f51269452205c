#pragma once

#include "platform/render/gl/GlApi.h"

namespace engine {

enum class GlBlend {
    Off,
    // Colour over what is there by its alpha; the target's alpha gathers coverage.
    Alpha,
    // Light added to what is there.
    Add,
};

enum class GlCull { Off, Back, Front };

// The fixed-function state one pass draws with. Everything not named here is the same for
// every pass: depth compares less-or-equal and clockwise triangles face the viewer.
struct GlPassState {
    bool depthTest = false;
    // Also guards clears: a depth clear only reaches the buffer while writing is on.
    bool depthWrite = false;
    GlBlend blend = GlBlend::Off;
    GlCull cull = GlCull::Off;
    // Pushes depth away from the light in the shadow map (glPolygonOffset); off when both are 0.
    float offsetFactor = 0.0f;
    float offsetUnits = 0.0f;

    bool operator==(const GlPassState&) const = default;
};

// Applies pass states to the current context, touching only what differs from the last one.
class GlStateCache {
public:
    void Apply(const GlPassState& state);
    // Forgets what the context holds, so the next Apply sets everything: at the start of each
    // frame, since code outside the renderer may have changed the context in between.
    void Invalidate() { _known = false; }

private:
    GlPassState _current;
    bool _known = false;
};

}  // namespace engine
