/*
 * Places an edge-of-screen marker for a target that is out of view. Each LateUpdate takes the
 * target from the waypoint arrow, moves it into camera space and lets Project decide whether it is
 * seen; if not, the returned edge direction is scaled to the canvas and the distance text is
 * refreshed.
 */
#include "play/TargetMarker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "hub/MainManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/WaypointArrow.h"

namespace Vantor {

using engine::Vector2;
using engine::Vector3;

// Sets edge only when it returns false. With a 90 degree field of view and aspect 2, the point (4,
// 1, 1) lands at (2, 1), outside the border, and gives edge (1, 0.5).
bool TargetMarker::Project(Vector3 viewPoint, float verticalFovDegrees, float aspect, float border,
                           Vector2& edge) {
    const float tanHalf = engine::Mathf::Tan(verticalFovDegrees * 0.5f * engine::Mathf::Deg2Rad);
    // Across and up in units of the half screen, at unit depth.
    Vector2 across{viewPoint.x / (tanHalf * aspect), viewPoint.y / tanHalf};
    if (viewPoint.z > 1e-3f) {
        const Vector2 onScreen = across / viewPoint.z;
        if (std::abs(onScreen.x) <= border && std::abs(onScreen.y) <= border) return true;
        across = onScreen;
    } else {
        // Behind the camera: the bottom edge, toward the side the target lies.
        const float side = across.magnitude() > 1e-3f ? across.x / across.magnitude() : 0.0f;
        // Height is ignored here: an across of (3, 4) has length 5, so the marker goes to (0.6,
        // -1).
        across = {side, -1.0f};
    }
    // Dividing by the larger component puts the direction on the border of the -1..1 square, not
    // on a circle, so the marker can reach the corners.
    const float reach = std::max(std::abs(across.x), std::abs(across.y));
    edge = reach > 1e-6f ? across / reach : Vector2{0.0f, -1.0f};
    return false;
}

WaypointArrow* TargetMarker::FindArrow() {
    // Searches again once the cached arrow is gone or disabled.
    if (!_arrow || !_arrow->isActiveAndEnabled()) _arrow = engine::FindObjectOfType<WaypointArrow>();
    return _arrow.get();
}

void TargetMarker::LateUpdate() {
    if (!marker) return;
    WaypointArrow* arrow = FindArrow();
    engine::Camera* camera = engine::Camera::main();
    bool show = arrow && arrow->target && camera && canvas && !MainManager::Instance()->bFailed;
    Vector2 edge;
    if (show) {
        const Vector3 targetPosition = arrow->target->position();
        const Vector2 size = canvas->canvasSize();
        const float aspect = size.y > 0.0f ? size.x / size.y : 1.0f;
        const Vector3 local = camera->transform().InverseTransformPoint(targetPosition);
        show = !Project(local, camera->fieldOfView, aspect, onScreenBorder, edge);
        if (show) {
            const Vector2 half{std::max(0.0f, size.x * 0.5f - margin),
                               std::max(0.0f, size.y * 0.5f - margin)};
            marker->SetAnchoredPosition({edge.x * half.x, edge.y * half.y});
            // Normalised because edge is up to 1.41 long in a corner, and the pointer should keep
            // one distance from the marker.
            if (pointer) pointer->SetAnchoredPosition(edge.normalized() * pointerOffset);
            if (distanceText) {
                const float metres = Vector3::Distance(arrow->transform().position(), targetPosition);
                distanceText->text = std::to_string(static_cast<int>(std::lround(metres))) + " m";
            }
        }
    }
    if (marker->gameObject().activeSelf() != show) marker->gameObject().SetActive(show);
}

}  // namespace Vantor
