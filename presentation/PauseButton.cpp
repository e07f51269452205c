#include "presentation/PauseButton.h"

#include "platform/core/Engine.h"
#include "presentation/PauseController.h"

namespace Vantor {

void PauseButton::OnClick() {
    if (!active) return;
    if (auto* controller = engine::FindObjectOfType<PauseController>()) controller->Pause();
}

}  // namespace Vantor
