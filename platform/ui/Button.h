#pragma once

#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace engine {

// Runs its click listeners when clicked with the primary button while active and interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    // Clicks from code: runs the listeners under the same conditions as a pointer click and
    // reports whether it did.
    bool Press();

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
