/*
 * Works out afresh on each update which registered scope holds the focus and which of its controls
 * can take it, then turns the frame's input into a move or a click. CurrentScope fills the list of
 * drawn graphics and the sorted list of live controls, and the later steps of Update rely on both.
 * Pointer presses arrive separately through OnPointerPressed, and the next Update checks the
 * selection they leave against the live list. The outline is brought up to date last, so it
 * follows whatever the input did to the focus.
 */
#include "platform/ui/FocusNavigation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputDevice.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SelectionScope.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UISystem.h"

namespace engine {
namespace {

// A stick or key counts as pressed beyond this; below it a resting stick does not wander.
constexpr float kPressThreshold = 0.5f;
// Controls whose centres lie this close in height read as one row.
constexpr float kRowTolerance = 4.0f;

// The zero fallback does not arise for live controls, since IsLive turns away those without a
// rectangle.
Vector2 Centre(const Selectable& selectable) {
    const auto* rt = selectable.gameObject().GetComponent<RectTransform>();
    if (!rt) return Vector2::zero();
    const Rect r = rt->screenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

bool IsSelfOrAncestor(const GameObject* candidate, const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parentObject()) {
        if (o == candidate) return true;
    }
    return false;
}

// Where an object stands in the draw order: its root canvas's place among the drawn ones, then
// its sibling indices from that canvas down. Empty when no drawn canvas holds it.
std::vector<int> DrawOrderKey(GameObject& object, const std::vector<Canvas*>& canvases) {
    // Filled from the object upwards and reversed at the root canvas: sibling index 0 under index
    // 2 in canvas 1 is pushed as 0, 2, 1 and returned as {1, 2, 0}. A nested canvas adds only its
    // sibling index.
    std::vector<int> path;
    for (GameObject* o = &object; o; o = o->parentObject()) {
        if (Canvas* canvas = o->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
            const auto at = std::find(canvases.begin(), canvases.end(), canvas);
            if (at == canvases.end()) return {};
            path.push_back(static_cast<int>(at - canvases.begin()));
            std::reverse(path.begin(), path.end());
            return path;
        }
        path.push_back(o->transform().GetSiblingIndex());
    }
    return {};
}

bool ReadsBefore(const Selectable* a, const Selectable* b) {
    const Vector2 pa = Centre(*a), pb = Centre(*b);
    if (std::fabs(pa.y - pb.y) > kRowTolerance) return pa.y > pb.y;
    return pa.x < pb.x;
}

void AddStrip(GameObject& ring, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 size,
              Color color) {
    GameObject* strip = GameObject::Create("Edge", &ring.transform());
    strip->layer = ring.layer;
    strip->AddComponent<RectTransform>()->SetLayout(anchorMin, anchorMax, pivot, size, Vector2::zero());
    auto* image = strip->AddComponent<Image>();
    image->color = color;
    // The strips reach past the control's edges, so they must not catch presses meant for it or a
    // neighbour.
    image->raycastTarget = false;
}

}  // namespace

void FocusNavigation::Register(SelectionScope& scope) {
    if (std::find(_scopes.begin(), _scopes.end(), &scope) == _scopes.end()) _scopes.emplace_back(&scope);
}

void FocusNavigation::Unregister(SelectionScope& scope) {
    std::erase_if(_scopes, [&](const Ref<SelectionScope>& s) { return !s || s == &scope; });
}

// Clearing with null leaves the scope's remembered control alone, so the scope can still return to
// it later.
void FocusNavigation::Select(Selectable* selectable) {
    _selected = selectable;
    if (_scope && selectable) _scope->SetLastSelected(selectable);
}

void FocusNavigation::OnPointerPressed(GameObject* pressed) {
    // Marking the visibility as known keeps a later Update from replacing this choice with the
    // platform's default.
    _visible = false;
    _visibilityKnown = true;
    Selectable* selectable = pressed ? pressed->GetComponent<Selectable>() : nullptr;
    if (selectable && selectable->navigation == Selectable::Navigation::Automatic) Select(selectable);
}

bool FocusNavigation::IsLive(const Frame& frame, const Selectable& s) const {
    if (!s.IsAlive() || !s.isActiveAndEnabled() || s.navigation != Selectable::Navigation::Automatic ||
        !s.IsInteractable())
        return false;
    const auto* rt = s.gameObject().GetComponent<RectTransform>();
    if (!rt) return false;
    const Rect r = rt->screenRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return false;
    // Covered by another screen, or off the screen: a finger could not press it either.
    const GameObject* hit = frame.ui->Raycast({r.x + r.width * 0.5f, r.y + r.height * 0.5f}, frame.drawn);
    // The topmost graphic at the centre may be a child of the control, such as a label, so a hit
    // anywhere in its subtree counts.
    return hit && IsSelfOrAncestor(&s.gameObject(), hit);
}

void FocusNavigation::Collect(const Frame& frame, GameObject& object, const SelectionScope& scope,
                              std::vector<Selectable*>& out) const {
    if (!object.activeInHierarchy()) return;
    // An enabled nested scope competes for the focus by itself, so its controls are left out here;
    // a disabled one is walked through as part of this scope.
    if (auto* nested = object.GetComponent<SelectionScope>();
        nested && nested != &scope && nested->isActiveAndEnabled())
        return;
    for (Selectable* s : object.GetComponents<Selectable>()) {
        if (IsLive(frame, *s)) out.push_back(s);
    }
    for (const auto& child : object.children()) Collect(frame, *child, scope, out);
}

SelectionScope* FocusNavigation::CurrentScope(Frame& frame, std::vector<Selectable*>& live) {
    std::erase_if(_scopes, [](const Ref<SelectionScope>& s) { return !s; });
    const std::vector<Canvas*> canvases = frame.ui->CanvasesInDrawOrder();
    std::vector<std::pair<std::vector<int>, SelectionScope*>> ordered;
    for (const Ref<SelectionScope>& s : _scopes) {
        if (!s->isActiveAndEnabled()) continue;
        std::vector<int> key = DrawOrderKey(s->gameObject(), canvases);
        if (!key.empty()) ordered.emplace_back(std::move(key), s.get());
    }
    if (ordered.empty()) return nullptr;
    // Keys compare element by element, topmost first: {1, 2, 0} comes before {1, 2}, its ancestor,
    // and both come before {0, 9} on a lower canvas.
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Must be filled before Collect, whose IsLive raycasts against it; it is gathered once for all
    // the scopes tried.
    frame.drawn = frame.ui->GraphicsInDrawOrder();
    for (const auto& [key, scope] : ordered) {
        live.clear();
        Collect(frame, scope->gameObject(), *scope, live);
        if (!live.empty()) {
            // Next steps through this order and FirstFor falls back on its front, so the list has
            // to be sorted before it is handed on.
            std::sort(live.begin(), live.end(), ReadsBefore);
            return scope;
        }
    }
    return nullptr;
}

Selectable* FocusNavigation::FirstFor(SelectionScope& scope, const std::vector<Selectable*>& live) const {
    auto isLive = [&](const Selectable* s) {
        return s && std::find(live.begin(), live.end(), s) != live.end();
    };
    // The control last focused in this scope wins, then the scope's own preferences in their
    // order, then the first in reading order. The list must not be empty, which CurrentScope
    // ensures by returning only a scope with live controls.
    if (isLive(scope.lastSelected())) return scope.lastSelected();
    for (const Ref<Selectable>& first : scope.firstSelected) {
        if (isLive(first.get())) return first.get();
    }
    return live.front();
}

Selectable* FocusNavigation::Nearest(const Selectable& from, Vector2 direction,
                                     const std::vector<Selectable*>& live) {
    // The familiar rule: the best is the one most in line with the direction for its distance
    // (cosine over distance), so a control straight ahead beats a nearer one off to the side
    // only while it is not much farther.
    const Vector2 origin = Centre(from);
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* candidate : live) {
        if (candidate == &from) continue;
        const Vector2 offset = Centre(*candidate) - origin;
        const float along = offset.x * direction.x + offset.y * direction.y;
        // Drops what lies behind or exactly sideways, and also a control with the same centre,
        // whose zero distance would otherwise be the divisor below.
        if (along <= 0.0f) continue;
        // Going right, a control 100 ahead scores 100 / 10000 = 0.01, and one at (60, 60) scores
        // 60 / 7200, about 0.0083, and loses. Were the first 150 ahead, its 0.0067 would lose
        // instead.
        const float score = along / offset.sqrMagnitude();
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

Selectable* FocusNavigation::Next(const Selectable* from, int step, const std::vector<Selectable*>& live) {
    const auto at = std::find(live.begin(), live.end(), from);
    if (at == live.end()) return live.front();
    const int count = static_cast<int>(live.size());
    const int index = static_cast<int>(at - live.begin());
    // The remainder of a negative number is negative in C++, hence the second one: with 3
    // controls, index 0 and step -1 give (-1 + 3) % 3 = 2, the last.
    return live[static_cast<size_t>(((index + step) % count + count) % count)];
}

Vector2 FocusNavigation::HeldDirection(InputDevice& device) {
    InputManager& named = device.namedInputs();
    const float x = named.HasAxis("Horizontal") ? named.GetAxisRaw("Horizontal") : 0.0f;
    const float y = named.HasAxis("Vertical") ? named.GetAxisRaw("Vertical") : 0.0f;
    if (std::fabs(x) < kPressThreshold && std::fabs(y) < kPressThreshold) return Vector2::zero();
    // A diagonal becomes one direction, the stronger axis, with ties going sideways: (0.6, -0.8)
    // is down and (0.7, 0.7) is right.
    if (std::fabs(x) >= std::fabs(y)) return {x > 0.0f ? 1.0f : -1.0f, 0.0f};
    return {0.0f, y > 0.0f ? 1.0f : -1.0f};
}

void FocusNavigation::Update(UISystem& ui) {
    if (_scopes.empty()) {
        _scope = nullptr;
        _selected = nullptr;
        DropOutline();
        return;
    }
    Frame frame;
    frame.ui = &ui;
    std::vector<Selectable*> live;
    SelectionScope* scope = CurrentScope(frame, live);
    if (!scope) {
        // No screen to work (in flight): nothing of the focus is left in the interface.
        _scope = nullptr;
        _selected = nullptr;
        DropOutline();
        return;
    }
    if (!_visibilityKnown) {
        _visibilityKnown = true;
        _visible = !(Engine::HasCurrent() && Engine::Current().isMobilePlatform);
    }
    const bool isLive = _selected && std::find(live.begin(), live.end(), _selected.get()) != live.end();
    if (scope != _scope.get() || !isLive) {
        // Set before Select, which records the control in the current scope; the other way round
        // the old scope would remember a control of the new one.
        _scope = scope;
        Select(FirstFor(*scope, live));
    }

    InputDevice* device = Engine::HasCurrent() ? Engine::Current().FindSystem<InputDevice>() : nullptr;
    if (device) {
        InputManager& named = device->namedInputs();
        // The back key first: it answers whether or not the focus is shown.
        if (named.HasAxis("Cancel") && named.GetButtonDown("Cancel") && scope->cancelControl &&
            IsLive(frame, *scope->cancelControl)) {
            // Used up before the click, so code the click runs finds the press already taken. The
            // return then keeps other input of this frame from acting on a screen the click may
            // have closed.
            named.UseButtonDown("Cancel");
            ui.Click(scope->cancelControl->gameObject());
            ShowOutline();
            return;
        }
        const float now = Time::unscaledTime();
        const Vector2 held = HeldDirection(*device);
        Vector2 step = Vector2::zero();
        // A new direction steps at once and a held one waits: pressed at 10.0 s, it steps then, at
        // 10.4 and about 10.52, each on the first frame at or after its time. Letting go also
        // lands here, with a zero step that moves nothing.
        if (held != _heldDirection) {
            _heldDirection = held;
            step = held;
            _nextRepeatAt = now + kRepeatDelay;
        } else if (held != Vector2::zero() && now >= _nextRepeatAt) {
            step = held;
            _nextRepeatAt = now + kRepeatInterval;
        }
        int tab = 0;
        if (device->GetKeyDown(KeyCode::Tab))
            tab = device->GetKey(KeyCode::LeftShift) || device->GetKey(KeyCode::RightShift) ? -1 : 1;
        const bool submit = named.HasAxis("Submit") && named.GetButtonDown("Submit");

        if ((step != Vector2::zero() || tab != 0 || submit) && !_visible) {
            // After the pointer, the first press only shows where the focus is.
            _visible = true;
        } else if (tab != 0) {
            Select(Next(_selected.get(), tab, live));
        } else if (step != Vector2::zero()) {
            auto* slider = dynamic_cast<Slider*>(_selected.get());
            // A step the slider accepts is spent on it; otherwise the focus moves, or stays put
            // when nothing lies that way.
            if (!(slider && slider->StepAlong(step))) {
                if (Selectable* next = Nearest(*_selected, step, live)) Select(next);
            }
        } else if (submit && _selected && dynamic_cast<IPointerClickHandler*>(_selected.get())) {
            ui.Click(_selected->gameObject());
        }
    }
    ShowOutline();
}

void FocusNavigation::DropOutline() {
    if (!_outline) return;
    // Hidden first, so it is out of view whenever the destruction takes effect.
    _outline->SetActive(false);
    Destroy(_outline.get());
    _outline = nullptr;
}

void FocusNavigation::ShowOutline() {
    // Checked again here because a click earlier in the update may have disabled or removed the
    // control.
    const bool show = _visible && _selected && _selected->isActiveAndEnabled();
    if (!show) {
        if (_outline) _outline->SetActive(false);
        return;
    }
    GameObject& target = _selected->gameObject();
    // Still on the same control: the ring is its child and moves with it, so nothing needs
    // rebuilding.
    if (_outline && _outline->parentObject() == &target) {
        _outline->SetActive(true);
        return;
    }
    DropOutline();
    // Drawn over the control and just outside it: a dark band under a light one reads on any
    // colour behind it.
    constexpr float kMargin = 7.0f, kDark = 9.0f, kLight = 5.0f;
    GameObject* ring = GameObject::Create("FocusOutline", &target.transform());
    ring->layer = target.layer;
    ring->AddComponent<RectTransform>()->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {2 * kMargin, 2 * kMargin},
                                                   Vector2::zero());
    // Both bands start at the ring's outer edge, 7 units out, and grow inwards: the dark one ends
    // 2 units inside the control, the light one 2 units outside. Dark comes first because later
    // siblings draw on top, which leaves its inner 4 units showing.
    for (const auto& [thickness, color] : {std::pair{kDark, Color(0.04f, 0.07f, 0.16f, 0.9f)},
                                           std::pair{kLight, Color(1.0f, 1.0f, 1.0f, 1.0f)}}) {
        AddStrip(*ring, {0, 1}, {1, 1}, {0.5f, 1}, {0, thickness}, color);
        AddStrip(*ring, {0, 0}, {1, 0}, {0.5f, 0}, {0, thickness}, color);
        AddStrip(*ring, {0, 0}, {0, 1}, {0, 0.5f}, {thickness, 0}, color);
        AddStrip(*ring, {1, 0}, {1, 1}, {1, 0.5f}, {thickness, 0}, color);
    }
    _outline = ring;
}

}  // namespace engine
