#pragma once

#include <algorithm>
#include <limits>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Rect.h"

namespace testsupport {

// Where things land in the picture a camera takes, in screen pixels (origin at the bottom left,
// y up), the way the renderer projects them: a vertical field of view and the screen's shape.
struct PictureGeometry {
    const engine::Transform& camera;
    float verticalFov = 60.0f;
    engine::Vector2 screen{1280.0f, 720.0f};

    // False for a point behind the camera.
    bool ToScreen(engine::Vector3 world, engine::Vector2& pixel) const {
        const engine::Vector3 local = camera.InverseTransformPoint(world);
        if (local.z <= 1e-3f) return false;
        const float tanHalf = engine::Mathf::Tan(verticalFov * 0.5f * engine::Mathf::Deg2Rad);
        const float aspect = screen.x / screen.y;
        const float x = local.x / (local.z * tanHalf * aspect), y = local.y / (local.z * tanHalf);
        pixel = {(x + 1.0f) * 0.5f * screen.x, (y + 1.0f) * 0.5f * screen.y};
        return true;
    }
    bool OnScreen(engine::Vector3 world, float inset = 0.0f) const {
        engine::Vector2 p;
        return ToScreen(world, p) && p.x >= inset && p.x <= screen.x - inset && p.y >= inset &&
               p.y <= screen.y - inset;
    }

    // The screen rectangle round the aeroplane's model (wings, fuselage, fin and landing gear), or
    // an empty one when part of it is behind the camera.
    engine::Rect AeroplaneRect(const engine::Transform& aeroplane) const {
        float xMin = std::numeric_limits<float>::max(), yMin = xMin, xMax = -xMin, yMax = -xMin;
        for (float x : {-1.6f, 1.6f})
            for (float y : {-0.7f, 0.75f})
                for (float z : {-1.25f, 1.35f}) {
                    engine::Vector2 p;
                    if (!ToScreen(aeroplane.TransformPoint({x, y, z}), p)) return {};
                    xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
                    yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
                }
        return engine::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
    }
};

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.width > 0.0f && b.width > 0.0f && a.xMin() < b.xMax() && b.xMin() < a.xMax() &&
           a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

}  // namespace testsupport
