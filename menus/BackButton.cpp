/*
 * Fades to the main or the pause menu, choosing the target on each press because the level may
 * have started since the last one.
 */
#include "menus/BackButton.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "play/StartLevelController.h"
#include "presentation/CrossFadeCanvasGroups.h"

namespace Vantor {

void BackButton::Start() {
    crossFade = GetComponent<CrossFadeCanvasGroups>();
    startLevelController = engine::FindObjectOfType<StartLevelController>();
    if (crossFade) crossFade->toGroup = mainMenu;
}

void BackButton::Activate() {
    if (!crossFade) return;
    // Without a level controller the target is left as it stands, which is mainMenu after Start.
    if (startLevelController)
        crossFade->toGroup = startLevelController->levelStarted() ? pauseMenu : mainMenu;
    crossFade->Activate();
}

}  // namespace Vantor
