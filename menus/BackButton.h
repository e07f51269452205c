#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace Vantor {

class CrossFadeCanvasGroups;
class StartLevelController;

// Goes back to the main menu before the level has started, to the pause menu after.
class BackButton : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> mainMenu;
    engine::Ref<engine::CanvasGroup> pauseMenu;
    engine::Ref<CrossFadeCanvasGroups> crossFade;
    engine::Ref<StartLevelController> startLevelController;

    virtual void Activate();

    void Start() override;
};

}  // namespace Vantor
