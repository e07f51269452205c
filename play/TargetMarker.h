#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {
class Canvas;
class RectTransform;
class Text;
}  // namespace engine

namespace Vantor {

class WaypointArrow;

// Shows where the waypoint arrow's target is while it is off the screen: a marker at the edge
// of the screen in the target's direction, with the distance to it. A target behind the view
// puts the marker on the bottom edge, on the side the target lies. The marker hides while the
// target is on the screen, while there is no target and once the attempt has failed.
class TargetMarker : public engine::Component {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> marker;   // anchored at the canvas's centre
    engine::Ref<engine::RectTransform> pointer;  // a child of the marker, pushed toward the edge
    engine::Ref<engine::Text> distanceText;
    float margin = 70.0f;          // canvas units between the marker's centre and the screen edge
    float pointerOffset = 38.0f;   // canvas units from the marker's centre to its pointer
    float onScreenBorder = 0.92f;  // share of the half screen inside which the target counts as seen

    // Where a point in the camera's space lands, as -1..1 of the half screen; false when it is
    // behind the camera or outside the border. `edge` is then the direction to put the marker in.
    static bool Project(engine::Vector3 viewPoint, float verticalFovDegrees, float aspect, float border,
                        engine::Vector2& edge);

    void LateUpdate() override;

private:
    WaypointArrow* FindArrow();

    engine::Ref<WaypointArrow> _arrow;
};

}  // namespace Vantor
