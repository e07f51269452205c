/*
 * Keeps a time-ordered queue of the positions an object passed through and turns it into a
 * camera-facing ribbon. LateUpdate drops expired points from the front and adds the current
 * position at the back. AppendGeometry later reads that queue without changing it, joining each
 * neighbouring pair with a quad whose width and colour follow the points' ages.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return _points[static_cast<size_t>(index)].position;
}

float TrailRenderer::GetAge(int index) const {
    if (index < 0 || index >= positionCount()) return 0.0f;
    // Subtracted before narrowing to float, so a large clock value does not coarsen small ages.
    return static_cast<float>(Engine::Current().Clock().time - _points[static_cast<size_t>(index)].bornAt);
}

void TrailRenderer::LateUpdate() {
    const double now = Engine::Current().Clock().time;
    // Points are appended in time order, so the expired ones are always at the front.
    while (!_points.empty() && now - _points.front().bornAt > static_cast<double>(time)) _points.pop_front();
    if (!emitting) return;
    const Vector3 here = transform().position();
    // After expiry has emptied the queue, a point is taken even if the object never moved, so a
    // resting emitter keeps one.
    if (_points.empty() ||
        (here - _points.back().position).sqrMagnitude() >= minVertexDistance * minVertexDistance) {
        _points.push_back({here, now});
    }
}

int TrailRenderer::AppendGeometry(const EffectView& view, std::vector<EffectVertex>& out) const {
    struct Point {
        Vector3 position;
        float age;
    };
    std::vector<Point> points;
    points.reserve(static_cast<size_t>(positionCount()) + 1);
    for (int i = 0; i < positionCount(); ++i) points.push_back({GetPosition(i), GetAge(i)});
    // The ribbon reaches all the way to its emitter, not just to the newest kept point.
    if (emitting && !points.empty()) points.push_back({transform().position(), 0.0f});
    if (points.size() < 2) return 0;
    // Keeps the divisions below finite when `time` is zero.
    const float life = std::max(time, 1e-3f);
    Vector3 lastSide = view.right;
    int segments = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        auto sideAt = [&](size_t k) {
            // Spans both neighbours, clamped at the ends: of three points, the middle one uses 2
            // minus 0, the first 1 minus 0.
            const Vector3 along =
                points[std::min(k + 1, points.size() - 1)].position - points[k > 0 ? k - 1 : 0].position;
            Vector3 side = Vector3::Cross(along, view.position - points[k].position).normalized();
            // A unit vector has squared length 1, so less means no usable direction, as when the
            // emitter sits on its newest point; the previous side is reused.
            if (side.sqrMagnitude() < 0.5f) side = lastSide;
            lastSide = side;
            return side;
        };
        const Point& a = points[i];
        const Point& b = points[i + 1];
        const float ta = std::clamp(a.age / life, 0.0f, 1.0f), tb = std::clamp(b.age / life, 0.0f, 1.0f);
        // Half the width, as it extends both ways: with the defaults, age 2.5 of 5 gives 0.25.
        const float wa = Mathf::LerpUnclamped(startWidth, endWidth, ta) * 0.5f;
        const float wb = Mathf::LerpUnclamped(startWidth, endWidth, tb) * 0.5f;
        const Color ca = Color::Lerp(startColor, endColor, ta);
        const Color cb = Color::Lerp(startColor, endColor, tb);
        const Vector3 sa = sideAt(i) * wa, sb = sideAt(i + 1) * wb;
        Push(out, a.position - sa, ca, 0.0f, 0.0f);
        Push(out, b.position - sb, cb, 1.0f, 0.0f);
        Push(out, b.position + sb, cb, 1.0f, 1.0f);
        Push(out, a.position - sa, ca, 0.0f, 0.0f);
        Push(out, b.position + sb, cb, 1.0f, 1.0f);
        Push(out, a.position + sa, ca, 0.0f, 1.0f);
        ++segments;
    }
    return segments;
}

}  // namespace engine
