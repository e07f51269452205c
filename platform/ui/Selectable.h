#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/TouchTarget.h"

namespace engine {

// Base of the widgets the player operates. It follows the pointer (inside, pressed) and shows
// its state by tinting its target graphic's renderer colour. A selectable is interactable when
// its own flag is set and every canvas group above it allows interaction.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
    // Whether keys and the gamepad can move the focus onto it (see FocusNavigation). Controls
    // of the flight itself (pause, brakes) are left to the pointer, so the arrows that fly the
    // aeroplane never land on them.
    enum class Navigation { None, Automatic };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // Defaults to the graphic on the same object when left unset.
    Ref<Graphic> targetGraphic;
    Navigation navigation = Navigation::Automatic;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }
    SelectionState currentSelectionState() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    // Canvas groups change without telling their widgets, so the state is checked every frame.
    void Update() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void EvaluateAndTransition(bool instant);

    bool isPointerInside = false;
    bool isPointerDown = false;

private:
    void ApplyTint(SelectionState state, bool instant);

    bool _interactable = true;
    bool _applied = false;
    // A finger's size on a touch screen, whatever the layout drew.
    TouchTarget _touchTarget;
    SelectionState _appliedState = SelectionState::Normal;
};

}  // namespace engine
