#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace engine {

// How an effect's pieces are shaded; effects are drawn grouped in this order.
enum class EffectShape {
    Ribbon,  // solid strips
    Disc,    // quads faded to round spots
};

struct EffectVertex {
    float x, y, z, r, g, b, a, u, v;
};

// Where the effects are seen from, for geometry that turns towards the camera.
struct EffectView {
    Vector3 position;
    Vector3 right, up;
};

// Base of the coloured, unlit effects drawn over the solid scene (trails, particles): each
// builds its own camera-facing triangles, so the renderer draws every kind the same way.
// Enabled effects take part in every frame.
class EffectRenderer : public Component {
public:
    virtual EffectShape shape() const = 0;
    // Appends whole triangles (three vertices each) for the view; returns the pieces built
    // (segments, particles), for the frame's statistics.
    virtual int AppendGeometry(const EffectView& view, std::vector<EffectVertex>& out) const = 0;

    // Join and leave the render world; kinds that override them call these first.
    void OnEnable() override;
    void OnDisable() override;

protected:
    static void Push(std::vector<EffectVertex>& out, Vector3 p, Color c, float u, float v) {
        out.push_back({p.x, p.y, p.z, c.r, c.g, c.b, c.a, u, v});
    }
};

}  // namespace engine
