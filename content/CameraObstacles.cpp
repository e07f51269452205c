/*
 * Keeps the crowns of a level's trees as balls in world space and tests rays and spheres against
 * them. AddCrownsOf is static and only fills the caller's list; the balls reach the component
 * through SetBalls, and until then both queries find nothing. Both queries walk the whole list in
 * no special order.
 */
#include "content/CameraObstacles.h"

#include <cmath>

namespace content {
namespace {

using engine::Vector3;

// The leafy parts of the shapes SceneryKit draws, as balls at scale 1 round each piece's foot:
// the cones of a conifer one above the other, a broadleaf's crown and its highlight, a palm's
// spread of fronds.
const std::vector<CameraObstacles::Ball>& CrownsOf(SceneryKind kind) {
    static const std::vector<CameraObstacles::Ball> conifer = {
        {{0, 4.2f, 0}, 2.3f}, {{0, 6.8f, 0}, 1.8f}, {{0, 9.0f, 0}, 1.2f}};
    static const std::vector<CameraObstacles::Ball> leafy = {{{0, 6.0f, 0}, 2.9f},
                                                             {{1.2f, 7.5f, 0.8f}, 1.9f}};
    static const std::vector<CameraObstacles::Ball> palm = {{{0.8f, 7.8f, 0}, 3.0f}};
    static const std::vector<CameraObstacles::Ball> none;
    switch (kind) {
        case SceneryKind::Pine:
        case SceneryKind::SnowPine:
            return conifer;
        case SceneryKind::Broadleaf:
        case SceneryKind::AutumnTree:
            return leafy;
        case SceneryKind::Palm:
            return palm;
        default:
            return none;
    }
}

}  // namespace

void CameraObstacles::AddCrownsOf(SceneryKind kind, const engine::Matrix4x4& placing,
                                  std::vector<Ball>& balls) {
    // The length of the placed x axis gives the scale whatever the rotation. It stands for all
    // three axes, so the placing is expected to scale evenly.
    const float scale = placing.MultiplyVector({1.0f, 0.0f, 0.0f}).magnitude();
    for (const Ball& ball : CrownsOf(kind))
        balls.push_back({placing.MultiplyPoint3x4(ball.centre), ball.radius * scale});
}

float CameraObstacles::FirstHit(Vector3 origin, Vector3 direction, float reach) const {
    // With a reach of 10 and no crown in the way the answer is 11, so callers compare the result
    // with their reach.
    float nearest = reach + 1.0f;
    for (const Ball& ball : _balls) {
        const Vector3 to = ball.centre - origin;
        const float along = Vector3::Dot(to, direction);
        const float squared = to.sqrMagnitude();
        const float r2 = ball.radius * ball.radius;
        if (squared <= r2) continue;  // the origin is inside
        // The origin is outside this ball, so a centre behind it means no entry ahead.
        if (along < 0.0f || along - ball.radius > reach) continue;
        // Pythagoras gives the squared distance by which the ray misses the centre. A ball of
        // radius 5 with its centre 10 along and 3 aside has squared 109 and miss2 9, so the ray
        // enters at 10 - sqrt(25 - 9) = 6.
        const float miss2 = squared - along * along;
        if (miss2 > r2) continue;
        const float entry = along - std::sqrt(r2 - miss2);
        if (entry < nearest) nearest = entry;
    }
    return nearest;
}

bool CameraObstacles::Touches(Vector3 point, float radius) const {
    for (const Ball& ball : _balls) {
        const float reach = ball.radius + radius;
        if ((ball.centre - point).sqrMagnitude() < reach * reach) return true;
    }
    return false;
}

}  // namespace content
