#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace engine {

class ToggleGroup;

// An on/off switch. A click flips it while active and interactable. In a group, switching it on
// switches the others off, and a group that disallows switching off keeps it on when it is the
// last one on; its listeners still hear of the attempt, with the value it kept.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition { None, Fade };

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    // Shown (rendered alpha 1) while on and hidden (0) while off; optional.
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return _group.get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Set(bool value, bool sendCallback);
    void JoinGroup(ToggleGroup* newGroup, bool keepAsMember);
    void PlayEffect(bool instant);

    bool _isOn = false;
    Ref<ToggleGroup> _group;
};

}  // namespace engine
