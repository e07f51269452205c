#include "presentation/PauseButton.h"

#include "platform/core/Engine.h"
#include "presentation/PauseController.h"

namespace Vantor {

void PauseButton::OnClick() {
    if (!active) return;
    // Pausing becomes possible when the level starts; before that the button does nothing.
    auto* controller = engine::FindObjectOfType<PauseController>();
    if (controller && controller->enabled()) controller->Pause();
}

}  // namespace Vantor
