#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"

namespace engine {
namespace {
Vector2 LerpEach(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
Vector2 XY(const Vector3& v) {
    return {v.x, v.y};
}
// Bit for bit, so skipping a write that would change nothing is exact, down to the sign of zero.
// (memcpy rather than std::bit_cast: the web build's C++ library has no bit_cast yet.)
bool Same(float a, float b) {
    uint32_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}
bool Same(const Vector3& a, const Vector3& b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z);
}
Rect CanvasRect(const Canvas& canvas) {
    const Vector2 size = canvas.canvasSize();
    return {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
}
}  // namespace

// A rectangle that comes or goes changes the rectangles its children lay out in.
RectTransform::RectTransform() {
    if (UISystem* system = UISystem::Find()) system->MarkLayoutDirty();
}

RectTransform::~RectTransform() {
    if (_watched) gameObject().transform().CountPositionEdits(nullptr);
    if (UISystem* system = UISystem::Find()) system->MarkLayoutDirty();
}

void RectTransform::OnTransformParentChanged() {
    if (UISystem* system = UISystem::Find()) system->MarkLayoutDirty();
}

void RectTransform::WatchTransform() const {
    // A direct edit of the position is taken in by the next layout, which must therefore run.
    if (_watched) return;
    gameObject().transform().CountPositionEdits(&UISystem::Current()._positionEdits);
    _watched = true;
}

RectTransform& RectTransform::GetOrAdd(GameObject& object) {
    if (RectTransform* existing = object.GetComponent<RectTransform>()) return *existing;
    RectTransform* added = object.AddComponent<RectTransform>();
    added->SyncChain();
    return *added;
}

RectTransform* RectTransform::parentRectTransform() const {
    GameObject* parent = gameObject().parentObject();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::DrivingCanvas() const {
    Canvas* canvas = GetComponent<Canvas>();
    return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

Rect RectTransform::ParentRect() const {
    // A rectangle outside any other has a parent of no size: only its own size counts.
    RectTransform* parent = parentRectTransform();
    return parent ? parent->rect() : Rect{};
}

Rect RectTransform::rect() const {
    if (Canvas* canvas = DrivingCanvas()) return CanvasRect(*canvas);
    return RectIn(ParentRect());
}

Rect RectTransform::RectIn(const Rect& parent) const {
    const Vector2 size = Vector2::Scale(parent.size(), _anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

void RectTransform::SyncSelf() const {
    SyncSelfWith(ParentRect());
}

void RectTransform::SyncSelfWith(const Rect& parent) const {
    if (Canvas* canvas = DrivingCanvas()) {
        SyncAsCanvas(*canvas);
    } else {
        SyncSelfIn(parent);
    }
}

void RectTransform::SyncAsCanvas(const Canvas& canvas) const {
    // A screen-space canvas covers the screen's safe area: its centre at that area's centre
    // and one canvas unit drawn as scaleFactor pixels.
    WatchTransform();
    Transform& t = gameObject().transform();
    const Vector2 centre = UISystem::Current().safeArea().center();
    const float scale = canvas.scaleFactor();
    const Vector3 position{centre.x, centre.y, t.position().z};
    // Writes that change nothing are skipped: each would mark every transform below as moved.
    // Under a parent the position goes through its inverse, so it is always written there.
    if (t.parent() || !Same(t.localPosition(), position)) t.SetPosition(position);
    if (!Same(t.localScale(), {scale, scale, scale})) t.SetLocalScale({scale, scale, scale});
    _syncedLocal = XY(t.localPosition());
    _synced = true;
}

void RectTransform::SyncSelfIn(const Rect& parent) const {
    WatchTransform();
    Transform& t = gameObject().transform();
    const Vector2 reference =
        parent.min() + Vector2::Scale(parent.size(), LerpEach(_anchorMin, _anchorMax, _pivot));
    const Vector3 local = t.localPosition();
    if (_synced && (local.x != _syncedLocal.x || local.y != _syncedLocal.y)) {
        _anchoredPosition = XY(local) - reference;
    }
    const Vector2 target = reference + _anchoredPosition;
    if (!Same(local, {target.x, target.y, local.z})) t.SetLocalPosition({target.x, target.y, local.z});
    _syncedLocal = XY(t.localPosition());
    _synced = true;
}

Rect RectTransform::SyncChain() const {
    // Each rectangle's size follows from its parent's, so working down the chain finds every one
    // once instead of once per descendant asking.
    RectTransform* parent = parentRectTransform();
    const Rect parentRect = parent ? parent->SyncChainOwn() : Rect{};
    SyncSelfWith(parentRect);
    return parentRect;
}

Rect RectTransform::SyncChainOwn() const {
    const Rect parentRect = SyncChain();
    Canvas* canvas = DrivingCanvas();
    return canvas ? CanvasRect(*canvas) : RectIn(parentRect);
}

void RectTransform::SyncSubtree() const {
    SyncSubtreeIn(ParentRect());
}

void RectTransform::SyncSubtreeIn(const Rect& parent) const {
    Rect own;
    if (Canvas* canvas = DrivingCanvas()) {
        SyncAsCanvas(*canvas);
        own = CanvasRect(*canvas);
    } else {
        SyncSelfIn(parent);
        own = RectIn(parent);
    }
    for (const auto& child : gameObject().children()) {
        if (RectTransform* rt = child->GetComponent<RectTransform>()) rt->SyncSubtreeIn(own);
    }
}

void RectTransform::ForceUpdateRectTransforms() {
    RectTransform* parent = parentRectTransform();
    SyncSubtreeIn(parent ? parent->SyncChainOwn() : Rect{});
}

// Each setter first takes in any direct edit of the Transform under the old layout, then lays
// out again everything the change moves.
void RectTransform::SetAnchorMin(Vector2 value) {
    const Rect parent = SyncChain();
    _anchorMin = value;
    SyncSubtreeIn(parent);
}

void RectTransform::SetAnchorMax(Vector2 value) {
    const Rect parent = SyncChain();
    _anchorMax = value;
    SyncSubtreeIn(parent);
}

void RectTransform::SetPivot(Vector2 value) {
    const Rect parent = SyncChain();
    _pivot = value;
    SyncSubtreeIn(parent);
}

void RectTransform::SetSizeDelta(Vector2 value) {
    const Rect parent = SyncChain();
    _sizeDelta = value;
    SyncSubtreeIn(parent);
}

Vector2 RectTransform::anchoredPosition() const {
    SyncChain();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    const Rect parent = SyncChain();
    _anchoredPosition = value;
    SyncSelfWith(parent);
}

void RectTransform::SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
                              Vector2 anchoredPosition) {
    const Rect parent = SyncChain();
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _pivot = pivot;
    _sizeDelta = sizeDelta;
    _anchoredPosition = anchoredPosition;
    SyncSubtreeIn(parent);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(_sizeDelta, Vector2::one() - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 change = value - offsetMin();
    const Rect parent = SyncChain();
    _sizeDelta -= change;
    _anchoredPosition += Vector2::Scale(change, Vector2::one() - _pivot);
    SyncSubtreeIn(parent);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 change = value - offsetMax();
    const Rect parent = SyncChain();
    _sizeDelta += change;
    _anchoredPosition += Vector2::Scale(change, _pivot);
    SyncSubtreeIn(parent);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0.0f}, Vector3{r.xMin(), r.yMax(), 0.0f},
            Vector3{r.xMax(), r.yMax(), 0.0f}, Vector3{r.xMax(), r.yMin(), 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    SyncChain();
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Transform& t = gameObject().transform();
    for (Vector3& corner : corners) corner = t.TransformPoint(corner);
    return corners;
}

Rect RectTransform::screenRect() const {
    const std::array<Vector3, 4> corners = GetWorldCorners();
    Vector2 lo = XY(corners[0]), hi = XY(corners[0]);
    for (const Vector3& c : corners) {
        lo = Vector2::Min(lo, XY(c));
        hi = Vector2::Max(hi, XY(c));
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
    SyncChain();
    const Transform& t = gameObject().transform();
    const Vector3 scale = t.lossyScale();
    if (Mathf::Abs(scale.x) < 1e-8f || Mathf::Abs(scale.y) < 1e-8f) return false;
    // The line of sight runs along z; intersect it with the rectangle's plane.
    const Vector3 normal = t.rotation() * Vector3::forward();
    if (Mathf::Abs(normal.z) < 1e-6f) return false;
    const Vector3 origin{screenPoint.x, screenPoint.y, 0.0f};
    const float distance = Vector3::Dot(t.position() - origin, normal) / normal.z;
    const Vector3 local = t.InverseTransformPoint(origin + Vector3::forward() * distance);
    localPoint = XY(local);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    return ScreenPointToLocalPoint(screenPoint, local) && rect().Contains(local);
}

}  // namespace engine
