#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
}

// The splash scene: animates the logo panel, shows a text, then loads the game scene.
class BraskLoadingManager : public engine::Component {
public:
    engine::Ref<engine::Animator> logoAnimator;
    std::string panelFadeIn = "Panel Open";
    std::string panelFadeOut = "Panel Close";
    std::string nextScene = "Game";
    engine::Ref<engine::GameObject> textObject;
    engine::Ref<engine::GameObject> loadingAnim;

    void ShowText();
    void FadeOut();
    engine::Routine GoNextScene(float delayTime);

    void Start() override;
};
