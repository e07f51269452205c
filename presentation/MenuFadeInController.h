#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace Vantor {

// The level's start menu entrance: logo, buttons and instructions appear one after another.
// Play pressed before the entrance is over ends it there: nothing of the menu comes in, or
// becomes pressable, while the start menu leaves and the aeroplane takes off.
class MenuFadeInController : public engine::Component {
public:
    engine::Ref<engine::GameObject> mainMenu;
    engine::Ref<engine::CanvasGroup> playButton;
    engine::Ref<engine::CanvasGroup> controlsButton;
    engine::Ref<engine::Image> gameLogoImage;
    engine::Ref<engine::Image> instructionsImage;

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Entrance();
    void HandlePlay();
};

}  // namespace Vantor
