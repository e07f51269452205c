#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Canvas;
class Graphic;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Vantor {

class WaypointArrow;

// Marks the waypoint arrow's target on the screen, with its distance and how far above or below
// the aeroplane it lies. A target in view gets the marker standing on top of its zone, pointing
// down at it;
// one out of view gets it at the screen's edge where the arrow's line of sight leaves the
// screen (GoalBearing: the arrow points straight at it), pulled in along that line wherever it
// would cover a piece of the flight interface. The marker hides while there is no target and
// once the attempt has failed.
class TargetMarker : public engine::Component {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> marker;   // anchored at the canvas's centre
    engine::Ref<engine::RectTransform> pointer;  // a child of the marker, pushed toward the target
    engine::Ref<engine::Text> distanceText;
    engine::Ref<engine::Text> heightText;
    engine::Ref<engine::Graphic> tinted;  // takes the colour of the kind of goal
    engine::Color targetColor{1.0f, 0.72f, 0.2f, 1.0f};
    engine::Color shopColor{1.0f, 0.35f, 0.8f, 1.0f};  // while the aeroplane is empty
    // Optional: an icon that takes the sprite of the kind of goal, so the kinds differ in shape too.
    engine::Ref<engine::Image> icon;
    engine::Sprite targetIcon = engine::Sprite::Parcel;
    engine::Sprite shopIcon = engine::Sprite::Parcel;
    // Scene objects of the flight interface the marker keeps off, by name or path.
    std::vector<std::string> keepClearOf;
    float margin = 70.0f;          // canvas units between the marker's centre and the screen edge
    float pointerOffset = 38.0f;   // canvas units from the marker's centre to its pointer
    float onScreenBorder = 0.92f;  // share of the half screen inside which the target counts as seen
    float onScreenLift = 62.0f;    // canvas units the marker's centre stands above `standOff`
    float standOff = 10.0f;        // metres over the target's centre: its zone's top

    // "▲ 12 m" for a target above, "▼ 8 m" below, "level" within a metre and a half.
    static std::string HeightCue(float metresAbove);
    // Where the marker's centre goes along a line from `from` in `direction` (unit), in canvas
    // units about the centre: as far out as the screen less `half` allows, then pulled back
    // along the line until a marker of half-size `markerHalf` covers none of `clear`; never
    // farther than `reach` from `from`.
    static engine::Vector2 AlongToEdge(engine::Vector2 from, engine::Vector2 direction, engine::Vector2 half,
                                       engine::Vector2 markerHalf, const std::vector<engine::Rect>& clear,
                                       float reach = 1e30f);

    void LateUpdate() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandlePlay();
    WaypointArrow* FindArrow();
    // The rectangles of `keepClearOf` that are shown, in canvas units about the centre.
    std::vector<engine::Rect> ClearRects();

    engine::Ref<WaypointArrow> _arrow;
    std::vector<engine::Ref<engine::RectTransform>> _clear;
    int _lookAgainIn = 0;
    // Shown from PLAY on: over the start menu it would lie on the level's title and buttons.
    bool _played = false;
};

}  // namespace Vantor
