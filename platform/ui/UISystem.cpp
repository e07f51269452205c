/*
 * Lays out the canvases, works out which graphic lies under a point and turns pointer events into
 * handler calls on game objects. PointerDown, PointerMove and PointerUp first pass TakeEvent,
 * which may record or hold them; after that Track casts a new position and HandleEnterExit brings
 * the hover up to date. What a press found is kept in the PointerState of its id, where
 * ProcessDrag and Release read it until the release clears it. Click sends a synthetic pointer
 * through the same steps. InputUpdate lays the canvases out again only when LayoutIsCurrent finds
 * a change.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace engine {
namespace {

// Ids of the pointer that Click uses; below any id a backend hands out, one per nesting level
// so a click listener that clicks again gets a pointer of its own.
constexpr int kSyntheticPointerId = -1000;

// Ids -1 to -3 are the mouse's buttons. Release keeps their state, since a mouse goes on hovering
// after its button comes up, while other pointers are forgotten.
bool IsMouse(int pointerId) {
    return pointerId <= -1 && pointerId >= -3;
}

PointerButton ButtonFor(int pointerId) {
    if (pointerId == -2) return PointerButton::Right;
    if (pointerId == -3) return PointerButton::Middle;
    return PointerButton::Left;
}

// The enabled components of the object that implement the handler, each with its life, so a
// handler that destroys another one in the same dispatch does not get it called.
template <class H>
std::vector<std::pair<Ref<Component>, H*>> HandlersOn(GameObject& object) {
    std::vector<std::pair<Ref<Component>, H*>> found;
    for (const auto& c : object.components()) {
        if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
        if (H* h = engine::ComponentAs<H>(c.get())) found.emplace_back(Ref<Component>(c.get()), h);
    }
    return found;
}

template <class H>
bool HasHandler(GameObject& object) {
    for (const auto& c : object.components()) {
        if (c->IsAlive() && c->isActiveAndEnabled() && engine::ComponentAs<H>(c.get())) return true;
    }
    return false;
}

// The nearest object with an enabled handler of this kind, starting at the given object itself and
// going up through its parents. A null start gives null.
template <class H>
GameObject* GetEventHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->parentObject()) {
        if (HasHandler<H>(*o)) return o;
    }
    return nullptr;
}

// Returns whether the target had handlers when the dispatch began, even if an earlier handler
// disabled the later ones and they were skipped.
template <class H, class F>
bool Execute(GameObject* target, F&& call) {
    if (!target || !target->IsAlive()) return false;
    const auto handlers = HandlersOn<H>(*target);
    for (const auto& [life, handler] : handlers) {
        if (life && life->isActiveAndEnabled()) call(*handler);
    }
    return !handlers.empty();
}

// Only the nearest handling object gets the event; its ancestors do not hear of it. The caller
// gets that object back to remember as the one that took it.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* from, F&& call) {
    GameObject* target = GetEventHandler<H>(from);
    Execute<H>(target, std::forward<F>(call));
    return target;
}

// An object counts as its own ancestor here, so a button and its label have the button as common
// root. Null when either is null or they share no ancestor.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parentObject()) {
        for (GameObject* y = b; y; y = y->parentObject()) {
            if (x == y) return x;
        }
    }
    return nullptr;
}

bool IsSelfOrAncestor(const GameObject* candidate, const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parentObject()) {
        if (o == candidate) return true;
    }
    return false;
}

// The rectangle decides the hit; the graphic's colour and alpha are not looked at here.
bool IsRaycastHit(const Graphic& g, Vector2 point) {
    if (!g.raycastTarget || !g.isActiveAndEnabled()) return false;
    const RectTransform* rt = g.gameObject().GetComponent<RectTransform>();
    if (!rt || !rt->ContainsScreenPoint(point)) return false;
    return CanvasGroup::BlocksRaycastsAt(g.gameObject());
}

}  // namespace

UISystem& UISystem::Current() {
    return Engine::Current().System<UISystem>();
}

UISystem* UISystem::Find() {
    // For callers that may run with no engine current, such as TouchTarget::Fit; they have to
    // check for null.
    return Engine::HasCurrent() ? Engine::Current().FindSystem<UISystem>() : nullptr;
}

void UISystem::SetScreenSize(int width, int height) {
    // At least one pixel each way, which safeArea relies on to keep its own one-pixel minimum.
    _width = std::max(1, width);
    _height = std::max(1, height);
    LayoutAll();
}

void UISystem::SetSafeAreaInsets(float left, float right, float top, float bottom) {
    // A negative, infinite or NaN inset counts as no inset.
    auto clean = [](float inset) { return std::isfinite(inset) ? std::max(0.0f, inset) : 0.0f; };
    _insetLeft = clean(left);
    _insetRight = clean(right);
    _insetTop = clean(top);
    _insetBottom = clean(bottom);
    LayoutAll();
}

// Zero or less turns a floor off. No layout is started here: the floors are read when a size is
// asked for, as in ShownFontSize.
void UISystem::SetReadableMinimums(float touchPixels, float textPixels) {
    _minimumTouchPixels = std::max(0.0f, touchPixels);
    _minimumTextPixels = std::max(0.0f, textPixels);
}

float UISystem::ShownFontSize(float fontSize, float pixelsPerUnit) const {
    if (_minimumTextPixels <= 0.0f || pixelsPerUnit <= 0.0f) return fontSize;
    // The floor is in pixels and the result in canvas units: with a floor of 10 pixels at 0.5
    // pixels per unit, a size of 14 becomes 20, while 24 stays.
    return std::max(fontSize, _minimumTextPixels / pixelsPerUnit);
}

Rect UISystem::safeArea() const {
    const float width = static_cast<float>(_width), height = static_cast<float>(_height);
    // Insets wider than the screen (a page still settling) leave at least a pixel to lay out in.
    const float left = std::min(_insetLeft, width - 1.0f), bottom = std::min(_insetBottom, height - 1.0f);
    // Left and bottom are served first and the opposite side gets what remains: insets of 80 and
    // 60 on a width of 100 become 80 and 19, leaving 1.
    const float right = std::min(_insetRight, width - 1.0f - left);
    const float top = std::min(_insetTop, height - 1.0f - bottom);
    return {left, bottom, width - left - right, height - bottom - top};
}

// --- Canvases and draw order ---------------------------------------------------------------

void UISystem::RegisterCanvas(Canvas& canvas) {
    // A canvas already listed keeps its place, because the list order settles ties between equal
    // sorting orders.
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end())
        _canvases.emplace_back(&canvas);
    _layoutDirty = true;
}

void UISystem::UnregisterCanvas(Canvas& canvas) {
    // References whose canvas is gone are swept out along with this one.
    std::erase_if(_canvases, [&](const Ref<Canvas>& c) { return !c || c == &canvas; });
    _layoutDirty = true;
}

std::vector<Canvas*> UISystem::CanvasesInDrawOrder() const {
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& c : _canvases) {
        // Only root canvases are sorted. Nested ones are reached through their root in
        // CollectGraphics, so their own sortingOrder plays no part here.
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c.get());
    }
    // Equal orders keep the order the canvases were enabled in: the later one draws on top.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

// Appends an object's own graphics before those of its children, and the children in order, so
// children draw over their parent and later siblings over earlier ones. The raycasts walk the same
// list backwards to meet the topmost first.
void UISystem::CollectGraphics(GameObject& object, bool isCanvasRoot, std::vector<Graphic*>& out) const {
    if (!object.activeInHierarchy()) return;
    if (!isCanvasRoot) {
        // A disabled nested canvas hides what it holds.
        if (Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->enabled()) return;
    }
    for (Graphic* g : object.GetComponents<Graphic>()) {
        if (g->IsAlive() && g->isActiveAndEnabled()) out.push_back(g);
    }
    for (const auto& child : object.children()) CollectGraphics(*child, false, out);
}

std::vector<Graphic*> UISystem::GraphicsInDrawOrder() const {
    std::vector<Graphic*> graphics;
    for (Canvas* canvas : CanvasesInDrawOrder()) CollectGraphics(canvas->gameObject(), true, graphics);
    return graphics;
}

// Every hit at the point, topmost first, where Raycast stops at the first one.
std::vector<Graphic*> UISystem::RaycastAll(Vector2 screenPosition) const {
    std::vector<Graphic*> hits;
    const std::vector<Graphic*> drawn = GraphicsInDrawOrder();
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        if (IsRaycastHit(**it, screenPosition)) hits.push_back(*it);
    }
    return hits;
}

GameObject* UISystem::Raycast(Vector2 screenPosition) const {
    return Raycast(screenPosition, GraphicsInDrawOrder());
}

// Takes a list already gathered, so several points can be tested without walking the canvases
// again for each.
GameObject* UISystem::Raycast(Vector2 screenPosition, const std::vector<Graphic*>& drawn) {
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        if (IsRaycastHit(**it, screenPosition)) return &(*it)->gameObject();
    }
    return nullptr;
}

void UISystem::LayoutAll() {
    std::erase_if(_canvases, [](const Ref<Canvas>& c) { return !c; });
    // Walking a copy keeps this loop valid if the updates register or remove a canvas.
    const std::vector<Ref<Canvas>> canvases = _canvases;
    for (const Ref<Canvas>& c : canvases) {
        if (c && c->isRootCanvas()) c->rectTransform().ForceUpdateRectTransforms();
    }
    // Notes the scale and parent version each canvas was laid out with; LayoutIsCurrent compares
    // against these.
    for (const Ref<Canvas>& c : _canvases) {
        if (!c) continue;
        c->_laidOutScale = c->scaleFactor();
        const Transform* parent = c->transform().parent();
        c->_laidOutParentVersion = parent ? parent->worldVersion() : 0;
    }
    _layoutDirty = false;
    // Read after the updates, so edits counted while they ran do not ask for another layout.
    _laidOutEdits = _positionEdits;
}

bool UISystem::LayoutIsCurrent() const {
    if (_layoutDirty || _positionEdits != _laidOutEdits) return false;
    for (const Ref<Canvas>& c : _canvases) {
        // A dead canvas makes the layout stale; LayoutAll then drops it, so it is not found again
        // next time.
        if (!c) return false;
        if (!c->isRootCanvas()) continue;
        // Its settings (scale mode, reference resolution, match) give another scale, or it was
        // scaled directly, or what it hangs under moved: its position and scale are written anew.
        const float scale = c->scaleFactor();
        if (scale != c->_laidOutScale || c->transform().localScale() != Vector3{scale, scale, scale})
            return false;
        const Transform* parent = c->transform().parent();
        if ((parent ? parent->worldVersion() : 0) != c->_laidOutParentVersion) return false;
    }
    return true;
}

void UISystem::InputUpdate() {
    // Comes before the focus step, so that one works with rectangles that are up to date.
    if (!LayoutIsCurrent()) LayoutAll();
    _focus.Update(*this);
}

// --- Pointers --------------------------------------------------------------------------------

UISystem::PointerState& UISystem::StateFor(int pointerId) {
    // The id and button are filled in once, on creation; later events of the same pointer get the
    // same state back.
    auto [it, created] = _pointers.try_emplace(pointerId);
    if (created) {
        it->second.data.pointerId = pointerId;
        it->second.data.button = ButtonFor(pointerId);
    }
    return it->second;
}

bool UISystem::IsPointerDown(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it != _pointers.end() && it->second.down;
}

bool UISystem::IsPointerOverGameObject(int pointerId) const {
    auto it = _pointers.find(pointerId);
    // Answers from the cast made at the pointer's last tracked event, without casting again.
    return it != _pointers.end() && static_cast<bool>(it->second.data.pointerCurrentRaycast);
}

// Null for a pointer not seen yet and for a finger already lifted. The pointed-to data goes when
// Release erases the pointer's state, so it should not be kept.
const PointerEventData* UISystem::PointerData(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : &it->second.data;
}

void UISystem::Track(PointerState& pointer, Vector2 position) {
    PointerEventData& e = pointer.data;
    // Has to be taken before the old position is overwritten.
    e.delta = position - e.position;
    e.position = position;
    e.pointerCurrentRaycast = Raycast(position);
}

// Here pointerEnter is the object directly under the pointer, and hovered holds it and the
// ancestors entered with it. Moving between two buttons of one panel exits the first and enters
// the second, and the panel hears nothing.
void UISystem::HandleEnterExit(PointerState& pointer, GameObject* newEnter) {
    PointerEventData& e = pointer.data;
    GameObject* old = e.pointerEnter.get();
    if (!newEnter || !old) {
        // Leaving the UI (or coming from nowhere): everything hovered so far is left.
        const std::vector<Ref<GameObject>> hovered = std::exchange(pointer.hovered, {});
        for (const Ref<GameObject>& h : hovered) {
            Execute<IPointerExitHandler>(h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
        }
        e.pointerEnter = nullptr;
        if (!newEnter) return;
        old = nullptr;
    }
    if (old == newEnter) return;
    // Objects above both stay entered; only the branches below the common root change.
    GameObject* commonRoot = FindCommonRoot(old, newEnter);
    for (GameObject* t = old; t && t != commonRoot; t = t->parentObject()) {
        Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
        std::erase_if(pointer.hovered, [t](const Ref<GameObject>& h) { return !h || h == t; });
    }
    e.pointerEnter = newEnter;
    for (GameObject* t = newEnter; t && t != commonRoot; t = t->parentObject()) {
        Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(e); });
        pointer.hovered.emplace_back(t);
    }
}

void UISystem::ProcessMove(PointerState& pointer) {
    HandleEnterExit(pointer, pointer.data.pointerCurrentRaycast.get());
    if (pointer.down) ProcessDrag(pointer);
}

void UISystem::ProcessDrag(PointerState& pointer) {
    PointerEventData& e = pointer.data;
    GameObject* drag = e.pointerDrag.get();
    if (!drag || e.delta.sqrMagnitude() == 0.0f) return;
    if (!e.dragging) {
        // Measured from the press, not the last event, so slow movement adds up. Squares save the
        // root: with a threshold of 10, a move of 6 and 8 gives 100 against 100 and starts the
        // drag.
        const bool farEnough = (e.position - e.pressPosition).sqrMagnitude() >= dragThreshold * dragThreshold;
        if (!e.useDragThreshold || farEnough) {
            Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            e.dragging = true;
        }
    }
    if (!e.dragging) return;
    // A drag taken by something other than the pressed object (a scrolling parent, say)
    // releases the press: the pressed widget must not click afterwards.
    if (e.pointerPress && e.pointerPress != drag) {
        Execute<IPointerUpHandler>(e.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
    }
    // The reference is read again because the handlers called above may have destroyed the dragged
    // object.
    if (e.pointerDrag) Execute<IDragHandler>(e.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

// Tells the caller whether to act on the event now. While held for playback, device events only go
// to the held tap and those sent by Deliver get through; events that do get through are copied to
// the tap.
bool UISystem::TakeEvent(UIPointerEvent::Kind kind, int pointerId, Vector2 position) {
    // Clicks from code pass even during a hold, and are not recorded.
    if (pointerId <= kSyntheticPointerId) return true;
    if (_heldForPlayback && !_delivering) {
        if (_heldTap) _heldTap->push_back(UIPointerEvent{kind, pointerId, position});
        return false;
    }
    if (_tap) _tap->push_back(UIPointerEvent{kind, pointerId, position});
    return true;
}

void UISystem::Deliver(const UIPointerEvent& event) {
    // Lets the event past the hold in TakeEvent, along with whatever its handlers send in while it
    // runs.
    _delivering = true;
    switch (event.kind) {
        case UIPointerEvent::Kind::Down:
            PointerDown(event.pointerId, event.position);
            break;
        case UIPointerEvent::Kind::Move:
            PointerMove(event.pointerId, event.position);
            break;
        case UIPointerEvent::Kind::Up:
            PointerUp(event.pointerId, event.position);
            break;
    }
    _delivering = false;
}

void UISystem::PointerDown(int pointerId, Vector2 screenPosition) {
    if (!TakeEvent(UIPointerEvent::Kind::Down, pointerId, screenPosition)) return;
    // A press without the release of the previous one: finish that first.
    if (IsPointerDown(pointerId)) Release(pointerId, screenPosition);
    PointerState& pointer = StateFor(pointerId);
    PointerEventData& e = pointer.data;
    Track(pointer, screenPosition);
    // Track measured from where this pointer was last seen, which is no movement of this press.
    e.delta = Vector2::zero();
    e.pressPosition = screenPosition;
    e.eligibleForClick = true;
    // Set before the handlers run, so an OnPointerDown that clears it gets its drag from the first
    // movement on.
    e.useDragThreshold = true;
    e.dragging = false;
    pointer.down = true;
    GameObject* hit = e.pointerCurrentRaycast.get();
    HandleEnterExit(pointer, hit);

    GameObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // Something that only clicks still takes the press, so its click can follow.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);
    // The press belongs to the object that handles it, the raw press to the one hit: pressing a
    // button's label gives the button and the label.
    e.pointerPress = pressed;
    e.rawPointerPress = hit;
    // Looked up separately, so a button inside a dragging parent takes the press while the parent
    // takes the drag.
    e.pointerDrag = GetEventHandler<IDragHandler>(hit);
    // A click from code (a key's press among them) leaves the focus as it is.
    if (pointerId > kSyntheticPointerId) _focus.OnPointerPressed(pressed);
}

void UISystem::PointerMove(int pointerId, Vector2 screenPosition) {
    if (!TakeEvent(UIPointerEvent::Kind::Move, pointerId, screenPosition)) return;
    MoveNow(pointerId, screenPosition);
}

// Moves without going through TakeEvent, so a Release that needs a move does not record a second
// event.
void UISystem::MoveNow(int pointerId, Vector2 screenPosition) {
    PointerState& pointer = StateFor(pointerId);
    Track(pointer, screenPosition);
    ProcessMove(pointer);
}

void UISystem::PointerUp(int pointerId, Vector2 screenPosition) {
    if (!TakeEvent(UIPointerEvent::Kind::Up, pointerId, screenPosition)) return;
    Release(pointerId, screenPosition);
}

// Ends a press in a fixed order: up, then click, then end of drag. The result names the object
// that was clicked, if any, and whether it could accept the click.
UISystem::ClickResult UISystem::Release(int pointerId, Vector2 screenPosition) {
    ClickResult result;
    // With no press to end, the event counts as a plain move.
    if (!IsPointerDown(pointerId)) {
        MoveNow(pointerId, screenPosition);
        return result;
    }
    PointerState& pointer = _pointers.at(pointerId);
    PointerEventData& e = pointer.data;
    // The last stretch of movement counts as a move, so hover and drag see the end point.
    if (screenPosition != e.position) {
        Track(pointer, screenPosition);
        ProcessMove(pointer);
    }
    e.delta = Vector2::zero();
    GameObject* pressed = e.pointerPress.get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });

    // Looked up from what is under the pointer now, so letting go elsewhere does not click.
    // Pressing a button's label and releasing on its background still does, as both lead up to the
    // button.
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(e.pointerCurrentRaycast.get());
    if (pressed && pressed == clickHandler && e.eligibleForClick) {
        result.target = pressed;
        // Judged before the click runs: its listeners may well disable the widget.
        const std::vector<Selectable*> widgets = pressed->GetComponents<Selectable>();
        // An object without a Selectable accepts every click; with several, one that is usable is
        // enough.
        result.accepted = widgets.empty() || std::any_of(widgets.begin(), widgets.end(), [](Selectable* s) {
                              return s->IsAlive() && s->IsActive() && s->IsInteractable();
                          });
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    // Only a drag that passed the threshold ends, so OnEndDrag follows an OnBeginDrag.
    if (e.pointerDrag && e.dragging) {
        Execute<IEndDragHandler>(e.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    }
    // A mouse pointer's state lives on, so the press must be cleared or the next moves would still
    // see it.
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    e.pointerDrag = nullptr;
    e.dragging = false;
    pointer.down = false;
    if (!IsMouse(pointerId)) {
        // A finger that leaves the glass leaves whatever it was over.
        HandleEnterExit(pointer, nullptr);
        // Looked up again because an exit handler may have removed this pointer or pressed it
        // anew; a new press must keep its state.
        if (auto it = _pointers.find(pointerId); it != _pointers.end() && !it->second.down)
            _pointers.erase(it);
    }
    return result;
}

// --- Clicks from code --------------------------------------------------------------------------

bool UISystem::ClickObjectNamed(const std::string& name) {
    GameObject* object = GameObject::Find(name);
    if (!object) {
        Log::Warning("UI click: no active object named \"" + name + "\"");
        return false;
    }
    return Click(*object);
}

// Clicks at the centre of the object's rectangle by the ordinary route, so whatever covers that
// point takes the click instead.
bool UISystem::Click(GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    RectTransform* rt = object.GetComponent<RectTransform>();
    if (!rt) return false;
    const auto corners = rt->GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so their midpoint is the centre even when the
    // rectangle is rotated.
    const Vector2 centre{0.5f * (corners[0].x + corners[2].x), 0.5f * (corners[0].y + corners[2].y)};
    const Ref<GameObject> target(&object);
    // The outer click uses -1000 and one made by its listener -1001, so the inner one does not
    // disturb the outer press.
    const int pointerId = kSyntheticPointerId - _syntheticDepth;
    ++_syntheticDepth;
    PointerDown(pointerId, centre);
    // Called directly rather than through PointerUp, which does not hand back the result.
    const ClickResult result = Release(pointerId, centre);
    --_syntheticDepth;
    // The click may have landed on the object or on an ancestor that handles it, as when a
    // button's label is named. It does not count if something else took it or the object was
    // destroyed by it.
    return result.accepted && result.target && target && IsSelfOrAncestor(result.target.get(), target.get());
}

}  // namespace engine
