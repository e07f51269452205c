/*
 * Places the target's marker on the canvas each frame after PLAY and fills in its distance,
 * height, colour and icon. LateUpdate projects the goal through the camera and picks one of two
 * placements: above the goal when it is in view, or at the inset screen border along the arrow's
 * bearing when it is not. Both use AlongToEdge, which walks a line outward and then back past the
 * interface rectangles gathered by ClearRects. All placement is in canvas units about the centre,
 * so screen rectangles are converted before they are compared.
 */
#include "play/TargetMarker.h"

#include <algorithm>
#include <cmath>

#include "hub/GameplayEvents.h"
#include "hub/MainManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/GoalBearing.h"
#include "play/WaypointArrow.h"

namespace Vantor {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {

// Frames between looks for pieces of the interface that were not shown at the last look.
constexpr int kLookAgainFrames = 30;

// The stretch of the line from + t * direction (t >= 0) that lies inside the box, as [enter, leave].
bool Crossing(Vector2 from, Vector2 direction, const Rect& box, float& enter, float& leave) {
    // Each axis narrows this range to the part of the line between its two sides. The line is not
    // cut at its start, so `enter` is negative when the start lies inside the box.
    enter = -1e30f;
    leave = 1e30f;
    const float start[2] = {from.x, from.y}, way[2] = {direction.x, direction.y};
    const float lo[2] = {box.xMin(), box.yMin()}, hi[2] = {box.xMax(), box.yMax()};
    for (int axis = 0; axis < 2; ++axis) {
        // A line parallel to these sides would divide by almost zero. It either misses the box
        // altogether or is not limited by this axis.
        if (std::abs(way[axis]) < 1e-9f) {
            if (start[axis] <= lo[axis] || start[axis] >= hi[axis]) return false;
            continue;
        }
        float a = (lo[axis] - start[axis]) / way[axis], b = (hi[axis] - start[axis]) / way[axis];
        // Travelling in the negative direction meets the far side first: from 0 with way -1, sides
        // at 10 and 20 give -10 and -20, swapped to -20 and -10.
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
    }
    return enter < leave;
}

// Whether a marker centred at `at` covers any of the rectangles.
bool Covers(Vector2 at, Vector2 markerHalf, const std::vector<Rect>& clear) {
    for (const Rect& r : clear) {
        // The comparisons are strict, so a marker that merely touches a rectangle's edge does not
        // cover it.
        if (at.x + markerHalf.x > r.xMin() && at.x - markerHalf.x < r.xMax() &&
            at.y + markerHalf.y > r.yMin() && at.y - markerHalf.y < r.yMax())
            return true;
    }
    return false;
}

}  // namespace

std::string TargetMarker::HeightCue(float metresAbove) {
    const long metres = std::lround(std::abs(metresAbove));
    // The test uses the unrounded height, so the smallest number shown is 2: 1.5 rounds up to "2
    // m", while 1.4 reads "level".
    if (std::abs(metresAbove) < 1.5f) return "level";
    return std::string(metresAbove > 0.0f ? "\u25B2 " : "\u25BC ") + std::to_string(metres) + " m";
}

Vector2 TargetMarker::AlongToEdge(Vector2 from, Vector2 direction, Vector2 half, Vector2 markerHalf,
                                  const std::vector<Rect>& clear, float reach) {
    // Out to the inset screen's border.
    float t = 0.0f, leave = 0.0f;
    const Rect screen = Rect::MinMaxRect(-half.x, -half.y, half.x, half.y);
    const Vector2 start{std::clamp(from.x, -half.x, half.x), std::clamp(from.y, -half.y, half.y)};
    // With a unit direction, t is a distance in canvas units. From the centre of a half screen of
    // 400 by 300, direction (0.6, 0.8) meets the side at 667 and the top at 375, so t is 375.
    if (Crossing(start, direction, screen, t, leave)) t = std::max(0.0f, leave);
    t = std::min(t, reach);
    // Back along the line past every piece it would cover (the box grown by the marker's size).
    for (bool moved = true; moved && t > 0.0f;) {
        // Stepping back from one piece can land on another that was already checked, so the whole
        // list is gone through again after a move. Each move shortens t, and the loop also ends at
        // zero, where the marker may still be covered.
        moved = false;
        for (const Rect& r : clear) {
            // Growing the piece lets the marker be treated as a point. A piece starting at x = 300
            // and a marker half-width of 40 put the near side at 260, so a marker bound for 400
            // along x stops just before 260.
            const Rect grown = Rect::MinMaxRect(r.xMin() - markerHalf.x, r.yMin() - markerHalf.y,
                                                r.xMax() + markerHalf.x, r.yMax() + markerHalf.y);
            float enter = 0.0f, exit = 0.0f;
            // A marker already beyond the piece's far side stays where it is; only one inside the
            // grown box is pulled back to its near side.
            if (Crossing(start, direction, grown, enter, exit) && enter < t && t <= exit + 1e-3f) {
                t = std::max(0.0f, enter - 1e-3f);
                moved = true;
            }
        }
    }
    return start + direction * t;
}

WaypointArrow* TargetMarker::FindArrow() {
    // The scene is searched only when the remembered arrow is gone or inactive.
    if (!_arrow || !_arrow->isActiveAndEnabled()) _arrow = engine::FindObjectOfType<WaypointArrow>();
    return _arrow.get();
}

std::vector<Rect> TargetMarker::ClearRects() {
    if (_clear.size() != keepClearOf.size()) _clear.assign(keepClearOf.size(), {});
    // Counts calls, not frames: the first call looks, then every thirtieth. Only names still
    // without a piece are searched for, since finding by name goes through the scene.
    const bool look = --_lookAgainIn <= 0;
    if (look) _lookAgainIn = kLookAgainFrames;
    std::vector<Rect> rects;
    engine::RectTransform* own = canvas ? canvas->GetComponent<engine::RectTransform>() : nullptr;
    if (!own) return rects;
    const Rect screen = own->screenRect();
    const float scale = std::max(1e-6f, canvas->scaleFactor());
    const Vector2 centre{screen.x + screen.width * 0.5f, screen.y + screen.height * 0.5f};
    for (size_t i = 0; i < keepClearOf.size(); ++i) {
        if (!_clear[i] && look) {
            engine::GameObject* piece = engine::GameObject::FindNamedThenBelow(keepClearOf[i]);
            if (piece) _clear[i] = piece->GetComponent<engine::RectTransform>();
        }
        engine::RectTransform* piece = _clear[i].get();
        // A hidden piece keeps its slot, so it counts again as soon as it is shown, without a new
        // search.
        if (!piece || !piece->gameObject().activeInHierarchy()) continue;
        const Rect r = piece->screenRect();
        // With a screen centre at x = 800 and a scale of 2, a piece edge at pixel 1000 becomes 100
        // canvas units right of centre.
        rects.push_back(Rect::MinMaxRect((r.xMin() - centre.x) / scale, (r.yMin() - centre.y) / scale,
                                         (r.xMax() - centre.x) / scale, (r.yMax() - centre.y) / scale));
    }
    return rects;
}

void TargetMarker::OnEnable() {
    UIEvents::OnPlayEvent.Attach(this, &TargetMarker::HandlePlay);
}

void TargetMarker::OnDisable() {
    UIEvents::OnPlayEvent.Detach(this, &TargetMarker::HandlePlay);
}

void TargetMarker::HandlePlay() {
    _played = true;
}

void TargetMarker::LateUpdate() {
    if (!marker) return;
    WaypointArrow* arrow = FindArrow();
    engine::Camera* camera = engine::Camera::main();
    const bool show = _played && arrow && arrow->target && arrow->waypointArrow && camera && canvas &&
                      !MainManager::Instance()->bFailed;
    // The active state is written only when it changes.
    if (marker->gameObject().activeSelf() != show) marker->gameObject().SetActive(show);
    if (!show) return;

    const engine::Transform& view = camera->transform();
    const Vector3 goal = arrow->target->position();
    const GoalBearing bearing = GoalBearing::Of(view, arrow->waypointArrow->position(), goal);
    const Vector2 size = canvas->canvasSize();
    // Canvas units per unit of the picture's plane: the same both ways.
    const float perUnit =
        size.y * 0.5f / engine::Mathf::Tan(camera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    // A canvas 600 high with a 60 degree field of view gives about 520 units, so a goal at 0.5 on
    // the picture's plane lies 260 from the centre.
    const Vector2 goalOnCanvas = bearing.goal * perUnit;
    const bool inView = bearing.ahead && std::abs(goalOnCanvas.x) <= size.x * 0.5f * onScreenBorder &&
                        std::abs(goalOnCanvas.y) <= size.y * 0.5f * onScreenBorder;
    if (inView) {
        // On the zone's top as the camera sees it, so the marker never hides the zone itself.
        const Vector3 top = view.InverseTransformPoint(goal + Vector3::up() * standOff);
        // Dividing by a depth near zero or behind the camera would throw the point far off or
        // mirror it, so the goal's own point stands in and only `onScreenLift` raises the marker.
        const Vector2 topOnCanvas =
            top.z > 1e-3f ? Vector2{top.x / top.z, top.y / top.z} * perUnit : goalOnCanvas;
        const Vector2 wanted = topOnCanvas + Vector2{0.0f, onScreenLift};
        const Vector2 up = wanted - goalOnCanvas;
        const Vector2 upward = up.magnitude() > 1e-3f ? up.normalized() : Vector2::up();
        const Vector2 markerHalf = marker->sizeDelta() * 0.5f;
        const std::vector<Rect> clear = ClearRects();
        const Vector2 screenHalf{size.x * 0.5f, size.y * 0.5f};
        // The length of `up` is the reach, so the marker stops at the wanted spot unless the
        // screen's border or a piece stops it sooner.
        Vector2 at = AlongToEdge(goalOnCanvas, upward, screenHalf, markerHalf, clear, up.magnitude());
        float pointing = -pointerOffset;
        // A goal that shows right under a band of the interface (a lesson, a hint) gets its
        // marker hung beneath it instead, pointing up, so the band hides neither.
        if (Covers(at, markerHalf, clear)) {
            const Vector2 below =
                AlongToEdge(goalOnCanvas, -upward, screenHalf, markerHalf, clear, up.magnitude());
            // If the spot beneath is covered too, the marker stays with the first placement.
            if (!Covers(below, markerHalf, clear)) {
                at = below;
                pointing = pointerOffset;
            }
        }
        marker->SetAnchoredPosition(at);
        if (pointer) pointer->SetAnchoredPosition({0.0f, pointing});
    } else {
        // Held at zero so that a canvas narrower than two margins gives an empty range, not one
        // with its limits reversed, which std::clamp does not allow.
        const Vector2 half{std::max(0.0f, size.x * 0.5f - margin), std::max(0.0f, size.y * 0.5f - margin)};
        // No reach is given here, so only the inset border and the pieces limit how far out the
        // marker goes.
        marker->SetAnchoredPosition(AlongToEdge(bearing.from * perUnit, bearing.direction, half,
                                                marker->sizeDelta() * 0.5f, ClearRects()));
        if (pointer) pointer->SetAnchoredPosition(bearing.direction * pointerOffset);
    }

    // Measured from the aeroplane that carries the arrow.
    const engine::Transform* parent = arrow->transform().parent();
    const Vector3 flyer = parent ? parent->position() : arrow->transform().position();
    if (distanceText) {
        const float metres = Vector3::Distance(flyer, goal);
        distanceText->text = std::to_string(static_cast<int>(std::lround(metres))) + " m";
    }
    // Positive when the goal is higher than the aeroplane, which HeightCue shows as an up arrow.
    if (heightText) heightText->text = HeightCue(goal.y - flyer.y);
    const bool toShop = MainManager::Instance()->bEmpty;
    if (tinted) tinted->color = toShop ? shopColor : targetColor;
    if (icon) icon->sprite = toShop ? shopIcon : targetIcon;
}

}  // namespace Vantor
