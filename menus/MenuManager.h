#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioClip;
class Button;
}  // namespace engine

class MainManager;

// The main menu of the game scene: the start button leads to the level select, and a level
// pending after a reload skips the menu.
class MenuManager : public engine::Component {
public:
    engine::Ref<engine::Button> startButton;
    std::shared_ptr<engine::AudioClip> sndStart;
    engine::Ref<engine::GameObject> menuCanvas;
    engine::Ref<engine::GameObject> levelCanvas;

    void OnStartClick();
    void PlaySfx(const std::shared_ptr<engine::AudioClip>& clip);

    void Start() override;

private:
    engine::Ref<MainManager> m_MainManager;
};
