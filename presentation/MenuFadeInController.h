#pragma once

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace Vantor {

// The level's start menu entrance: logo, buttons and instructions appear one after another,
// until the player presses play.
class MenuFadeInController : public engine::Component {
public:
    engine::Ref<engine::GameObject> mainMenu;
    engine::Ref<engine::CanvasGroup> playButton;
    engine::Ref<engine::CanvasGroup> controlsButton;
    engine::Ref<engine::Image> gameLogoImage;
    engine::Ref<engine::Image> instructionsImage;

    void HandlePlay();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine Entrance();

    engine::Coroutine _entrance;
};

}  // namespace Vantor
