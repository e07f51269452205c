#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace Vantor {

// The start menu's exit once the player presses play.
class MenuFadeOutController : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> playButton;
    engine::Ref<engine::CanvasGroup> controlsButton;
    engine::Ref<engine::Image> gameLogoImage;
    engine::Ref<engine::Image> instructionsImage;

    virtual void FadeOut();
    void OnDeactivate();

    void Start() override;
    void OnDestroy() override;
};

}  // namespace Vantor
