#pragma once

#include <deque>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/EffectRenderer.h"

namespace engine {

// The ribbon left behind a moving object. It keeps the world positions its transform passed
// through, each with its age, so the renderer can build a mesh from them later.
class TrailRenderer : public EffectRenderer {
public:
    // Seconds of scaled time a point stays in the trail.
    float time = 5.0f;
    // While off, the trail keeps ageing but takes no new points.
    bool emitting = true;
    // A new point is only taken once the transform has moved this far from the newest one.
    float minVertexDistance = 0.1f;
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    int positionCount() const { return static_cast<int>(_points.size()); }
    // Oldest point first; an index outside the trail gives the zero vector.
    Vector3 GetPosition(int index) const;
    // Age in scaled seconds of the point at the index, or 0 outside the trail.
    float GetAge(int index) const;
    // Forgets the whole trail; it grows again from the current position.
    void Clear() { _points.clear(); }

    void LateUpdate() override;

    EffectShape shape() const override { return EffectShape::Ribbon; }
    int AppendGeometry(const EffectView& view, std::vector<EffectVertex>& out) const override;

private:
    struct Point {
        Vector3 position;
        double bornAt;
    };
    std::deque<Point> _points;
};

}  // namespace engine
