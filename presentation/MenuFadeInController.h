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
// until the player presses play. A player who taps, clicks or presses a key meanwhile has the
// whole menu at once; PLAY then answers from the moment that press is let go, so the press that
// skipped never starts the level by itself.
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
    void Update() override;
    // The whole menu at once with its buttons answering, as after a player's skipping press
    // that has been let go: for a replay, whose run pressed PLAY at a frame it knows.
    void SkipEntrance();

private:
    engine::Routine Entrance();
    void ShowAll();
    static bool PressedThisFrame();
    static bool AnythingHeld();

    bool _entering = false;
    // The press that opened the level (a tap on its tile) may land in this frame: not a skip.
    long long _enteredAt = 0;
    bool _armWhenLetGo = false;
};

}  // namespace Vantor
