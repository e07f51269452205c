/*
 * Turns pointer events and interactability into one of four states and shows it as a tint on the
 * target graphic. The pointer handlers, SetInteractable and the per-frame Update all end in
 * EvaluateAndTransition, which works out the state afresh from the flags and starts a fade only
 * when it differs from the last one applied.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    _touchTarget.Fit(gameObject());
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    // Without this reset, a widget disabled under the pointer would come back Highlighted or
    // Pressed.
    isPointerInside = false;
    isPointerDown = false;
    _applied = false;
    if (transition == Transition::ColorTint && targetGraphic) {
        targetGraphic->CrossFadeColor(Color::white(), 0.0f, true, true);
    }
}

void Selectable::Update() {
    _touchTarget.Fit(gameObject());
    EvaluateAndTransition(false);
}

void Selectable::SetInteractable(bool value) {
    if (_interactable == value) return;
    _interactable = value;
    // Drops the press, so switching back on with the button still held does not return to Pressed.
    // A block by a canvas group leaves the flag alone.
    if (!value) isPointerDown = false;
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::InteractableAt(gameObject());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order is the priority: Disabled hides a press, and a press hides hovering.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown) return SelectionState::Pressed;
    if (isPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
    if (!IsActive()) return;
    const SelectionState state = currentSelectionState();
    // Update comes here every frame; without this check each call would replace the running fade
    // with a new one.
    if (_applied && state == _appliedState && !instant) return;
    _applied = true;
    _appliedState = state;
    ApplyTint(state, instant);
}

void Selectable::ApplyTint(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint || !targetGraphic) return;
    Color tint = colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            tint = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            break;
    }
    // Unscaled time keeps the fade moving while the game's time scale is zero.
    targetGraphic->CrossFadeColor(tint * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true,
                                  true);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    isPointerDown = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    isPointerDown = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
    isPointerInside = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
    isPointerInside = false;
    EvaluateAndTransition(false);
}

}  // namespace engine
