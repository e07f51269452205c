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
    // The logo hangs over the runway: it is gone before the take-off roll gets going, about
    // half a second after play.
    static constexpr float kLogoExitSeconds = 0.4f;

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
