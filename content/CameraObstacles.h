#pragma once

#include <utility>
#include <vector>

#include "content/SceneryKinds.h"
#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace content {

// What the chase camera keeps out of though nothing else does: the crowns of a level's trees,
// which an aeroplane flies through (they have no collider) but a camera inside one fills the
// picture with leaves. Held as balls in world space on the level's scenery.
class CameraObstacles : public engine::Component {
public:
    struct Ball {
        engine::Vector3 centre;
        float radius = 0.0f;
    };

    // Adds to `balls` the crowns of a scenery piece of `kind` placed by `placing`; none for a
    // kind without one.
    static void AddCrownsOf(SceneryKind kind, const engine::Matrix4x4& placing, std::vector<Ball>& balls);
    void SetBalls(std::vector<Ball> balls) { _balls = std::move(balls); }
    // How far along the ray from `origin` (unit `direction`) the first crown starts, or a value
    // above `reach` when none does within it. Crowns that hold the origin do not count: the
    // aeroplane inside a tree cannot be seen past its leaves from anywhere.
    float FirstHit(engine::Vector3 origin, engine::Vector3 direction, float reach) const;
    // Whether a ball of `radius` about `point` meets a crown.
    bool Touches(engine::Vector3 point, float radius) const;
    const std::vector<Ball>& balls() const { return _balls; }

private:
    std::vector<Ball> _balls;
};

}  // namespace content
