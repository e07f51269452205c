#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Rect.h"

namespace engine {

class Canvas;

// The rectangle of a UI object, beside its Transform: anchors inside the parent's rectangle,
// a pivot, a position of the pivot relative to the anchors, and a size added to the anchors'
// span. The rectangle drives the Transform's local x and y (the anchor reference point plus
// anchoredPosition); rotation, scale and z stay the Transform's. Moving the Transform directly,
// as a knob following a finger does, is honoured: the next layout takes the moved position as
// the new anchoredPosition.
//
// Under a screen-space canvas, world space is screen pixels (origin bottom-left, y up), so
// world corners are screen positions.
class RectTransform : public Component {
public:
    // The object's RectTransform, added (and laid out at once) when it has none yet.
    static RectTransform& GetOrAdd(GameObject& object);

    Vector2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 value);
    Vector2 pivot() const { return _pivot; }
    void SetPivot(Vector2 value);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 value);
    // All five at once, laid out once: a fresh rectangle given its place pays for one layout of
    // the chain up to the canvas instead of one per setter.
    void SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
                   Vector2 anchoredPosition);
    // Edges of the rectangle relative to its anchors' corners: lower-left and upper-right.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // In local units around the pivot: (0, 0) is the pivot.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // The screen-aligned bounds of the world corners.
    Rect screenRect() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // Where a screen point falls in local units, along the screen's line of sight; false when
    // the rectangle is edge-on or collapsed to zero scale.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;

    RectTransform* parentRectTransform() const;
    // Lays out this rectangle's ancestors, itself and its descendants now.
    void ForceUpdateRectTransforms();

    RectTransform();
    ~RectTransform() override;

protected:
    void Awake() override { SyncChain(); }
    void OnTransformParentChanged() override;

private:
    friend class UISystem;
    Canvas* DrivingCanvas() const;
    Rect ParentRect() const;
    // The rectangle under a parent rectangle of the given size (for one not driven by a canvas).
    Rect RectIn(const Rect& parent) const;
    // Lays out the ancestors and this rectangle; gives the parent's rectangle, or its own.
    Rect SyncChain() const;
    Rect SyncChainOwn() const;
    void SyncSelf() const;
    void SyncSelfWith(const Rect& parent) const;
    void SyncSelfIn(const Rect& parent) const;
    void SyncAsCanvas(const Canvas& canvas) const;
    void SyncSubtree() const;
    // Lays out this rectangle and its descendants, each from its parent's rectangle worked out
    // once on the way down.
    void SyncSubtreeIn(const Rect& parent) const;
    void WatchTransform() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    // Layout writes the Transform from these; the last written values tell a direct edit of the
    // Transform from a stale layout.
    mutable Vector2 _anchoredPosition;
    mutable bool _synced = false;
    mutable Vector2 _syncedLocal;
    mutable bool _watched = false;
};

}  // namespace engine
