/*
 * Turns normalised samples into a HeightField in world units and keeps it until the samples,
 * resolution or size change. Both shape building and height sampling go through BuildGeometry,
 * which rebuilds the field on demand.
 */
#include "platform/physics/HeightFieldCollider.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace engine {

void HeightFieldCollider::SetHeights(std::vector<float> normalisedHeights) {
    _heights = std::move(normalisedHeights);
    _field.reset();
}

bool HeightFieldCollider::BuildGeometry(Vector3 /*scale*/, ShapeGeometry& out) const {
    int res = std::max(2, resolution);
    if (!_field || _builtResolution != res || _builtSize != size) {
        std::vector<float> h(static_cast<size_t>(res) * res, 0.0f);
        // Samples missing from _heights stay 0 and extra ones are ignored.
        for (size_t i = 0; i < h.size() && i < _heights.size(); ++i) h[i] = _heights[i] * size.y;
        // 33 samples over a size of 100 leave 32 cells, each 3.125 wide.
        _field =
            std::make_shared<HeightField>(res, res, size.x / (res - 1), size.z / (res - 1), std::move(h));
        _builtResolution = res;
        _builtSize = size;
    }
    out = ShapeGeometry::HeightFieldShape(_field);
    return true;
}

bool HeightFieldCollider::SampleHeight(Vector3 worldPosition, float& height) const {
    ShapeGeometry g;
    // Called for its side effect: afterwards _field is set and up to date.
    BuildGeometry({1, 1, 1}, g);
    const Transform& t = transform();
    Vector3 local = Quaternion::Inverse(t.rotation()) * (worldPosition - t.position());
    float h;
    if (!_field->SampleHeight(local.x, local.z, h)) return false;
    height = (t.position() + t.rotation() * Vector3{local.x, h, local.z}).y;
    return true;
}

}  // namespace engine
