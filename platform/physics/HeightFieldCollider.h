#pragma once

#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

// Terrain: resolution x resolution samples spread over size.x by size.z from the transform's position
// (its corner), heights in [0, 1] scaled by size.y. Sample (x, z) is heights[z * resolution + x].
class HeightFieldCollider : public Collider {
public:
    int resolution = 33;
    Vector3 size{100.0f, 10.0f, 100.0f};

    void SetHeights(std::vector<float> normalisedHeights);
    const std::vector<float>& heights() const { return _heights; }
    // Surface height under a world position, or false outside the grid.
    bool SampleHeight(Vector3 worldPosition, float& height) const;

    bool BuildGeometry(Vector3 scale, ShapeGeometry& out) const override;

private:
    std::vector<float> _heights;
    mutable std::shared_ptr<const HeightField> _field;
    mutable int _builtResolution = 0;
    mutable Vector3 _builtSize;
};

}  // namespace engine
