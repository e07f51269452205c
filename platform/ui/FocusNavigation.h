#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace engine {

class GameObject;
class Graphic;
class InputDevice;
class SelectionScope;
class Selectable;
class UISystem;

// Key and gamepad focus over the interface, run by the UI service once a frame. Each frame the
// screen in charge is the topmost registered SelectionScope (by the canvases' draw order, then
// the hierarchy's) that has a live control: an active, interactable selectable that keys may
// navigate to and that a pointer could press at its centre (so nothing covers it). Its named
// inputs are those of the device's configuration, whatever the virtual input service answers:
//   - "Horizontal" / "Vertical" (arrows, pad, stick): the nearest live control that way, or a
//     step of a focused slider along its axis; held, it repeats after 0.4 s every 0.12 s;
//   - Tab / Shift+Tab: the next / previous control in reading order, round the end;
//   - "Submit" (Enter, Space, the gamepad's A): clicks the focused control as a finger would;
//   - "Cancel" (Escape, the gamepad's B): clicks the scope's cancel control and takes the press.
// The focused control wears an outline ("FocusOutline") while the focus is shown. A press of
// the pointer hides it and moves the focus to what it pressed; the next key or pad press shows
// it again in place (taking that press). On a touch platform it starts hidden.
class FocusNavigation {
public:
    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatInterval = 0.12f;

    void Update(UISystem& ui);
    // A real pointer (not a click from code) pressed something.
    void OnPointerPressed(GameObject* pressed);

    Selectable* selected() const { return _selected.get(); }
    // The screen in charge of the focus since the last update; null when none is up.
    SelectionScope* screen() const { return _scope.get(); }
    bool visible() const { return _visible; }
    // Moves the focus (for example to what a screen offers first); null clears it.
    void Select(Selectable* selectable);

    void Register(SelectionScope& scope);
    void Unregister(SelectionScope& scope);

private:
    struct Frame {
        UISystem* ui = nullptr;
        std::vector<Graphic*> drawn;
    };

    SelectionScope* CurrentScope(Frame& frame, std::vector<Selectable*>& live);
    void Collect(const Frame& frame, GameObject& object, const SelectionScope& scope,
                 std::vector<Selectable*>& out) const;
    bool IsLive(const Frame& frame, const Selectable& selectable) const;
    Selectable* FirstFor(SelectionScope& scope, const std::vector<Selectable*>& live) const;
    static Selectable* Nearest(const Selectable& from, Vector2 direction,
                               const std::vector<Selectable*>& live);
    static Selectable* Next(const Selectable* from, int step, const std::vector<Selectable*>& live);
    Vector2 HeldDirection(InputDevice& device);
    void ShowOutline();
    void DropOutline();

    std::vector<Ref<SelectionScope>> _scopes;
    Ref<SelectionScope> _scope;
    Ref<Selectable> _selected;
    Ref<GameObject> _outline;
    bool _visible = false;
    bool _visibilityKnown = false;
    Vector2 _heldDirection;
    float _nextRepeatAt = 0.0f;
};

}  // namespace engine
