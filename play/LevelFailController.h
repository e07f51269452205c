#pragma once

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace Vantor {

// Turns the level-failed signal into the failure screen: hides the flight interface, slows
// the game to a standstill while the screen fades in and the picture glows, and brings the
// game back on a revive. A failure after the attempt's one revive ends the level.
class LevelFailController : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> levelFailMenu;
    engine::Ref<engine::GameObject> lifeReviveButton, lifeImage;
    engine::Ref<engine::GameObject> fuelReviveButton, fuelImage;
    engine::Ref<engine::GameObject> gameCanvas;
    engine::Ref<engine::GameObject> mobileControls;

    virtual void HandleLevelFailed();
    void HandleReviveGranted();
    void HandleReviveRequested();
    void EndGame();

    bool isFading() const { return _fadeOut.IsRunning(); }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine FadeOut();
    engine::Routine TweenIn();
    // The fade's end state: screen opaque and live, game stopped, normal fixed step.
    void SettleScreen();
    // EndGame's work, also run by the fade itself on a second failure.
    void CloseAndShowEndPopup();

    float _defaultBloomIntensity = 0.0f;
    float _defaultBloomThreshold = 0.0f;
    engine::Coroutine _fadeOut;
};

}  // namespace Vantor
