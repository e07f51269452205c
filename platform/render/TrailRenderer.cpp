#include "platform/render/TrailRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return _points[static_cast<size_t>(index)].position;
}

float TrailRenderer::GetAge(int index) const {
    if (index < 0 || index >= positionCount()) return 0.0f;
    return static_cast<float>(Engine::Current().Clock().time - _points[static_cast<size_t>(index)].bornAt);
}

void TrailRenderer::LateUpdate() {
    const double now = Engine::Current().Clock().time;
    // Points are appended in time order, so the expired ones are always at the front.
    while (!_points.empty() && now - _points.front().bornAt > static_cast<double>(time)) _points.pop_front();
    if (!emitting) return;
    const Vector3 here = transform().position();
    if (_points.empty() ||
        (here - _points.back().position).sqrMagnitude() >= minVertexDistance * minVertexDistance) {
        _points.push_back({here, now});
    }
}

}  // namespace engine
