#include "presentation/PauseController.h"

#include "hub/MainManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/WindowState.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/SelectionScope.h"
#include "platform/ui/UISystem.h"
#include "presentation/MusicController.h"

namespace Vantor {

void PauseController::OnEnable() {
    // Only what happens while a level is played pauses it: not a look-away on the menus.
    _lookAwaysSeen = engine::Engine::Current().System<engine::WindowState>().lookAwayCount();
}

void PauseController::Start() {
    _musicController = engine::FindObjectOfType<MusicController>();
}

bool PauseController::PanelActive() const {
    return pausePanelObject && pausePanelObject->activeSelf();
}

bool PauseController::ScreenAbovePanel() const {
    // The back key belongs to the screen on top (settings opened from the pause card), which
    // closes itself with it; the game stays paused beneath.
    const engine::SelectionScope* top = engine::UISystem::Current().focus().screen();
    return top && pausePanelObject && &top->gameObject() != pausePanelObject.get();
}

void PauseController::Update() {
    MainManager* hub = MainManager::Instance();
    if (hub->bDoPause) {
        if (_musicController) _musicController->Pause();
        PublishPause();
        hub->bDoPause = false;
        hub->bPaused = true;
    }
    const int lookAways = engine::Engine::Current().System<engine::WindowState>().lookAwayCount();
    if (lookAways != _lookAwaysSeen) {
        _lookAwaysSeen = lookAways;
        // Pause itself stays out of the way of a screen that already stopped time.
        if (!_paused) Pause();
    }
    if (engine::VirtualInput::GetButtonDown("Cancel")) {
        if (!_paused && !PanelActive()) {
            Pause();
        } else if (_paused && PanelActive() && !ScreenAbovePanel()) {
            Unpause();
        }
    }
}

void PauseController::Pause() {
    if (_paused || engine::Time::timeScale() == 0.0f) return;
    // The attempt has ended (completed or failed): the failure screen, its fade, a revive
    // video or the end popup is in charge of time and music, and a pause panel over them
    // would resume play (and the music) behind them.
    if (MainManager::Instance()->bFailed) return;
    _paused = true;
    engine::Time::SetTimeScale(0.0f);
    if (pausePanelObject) pausePanelObject->SetActive(true);
    if (_musicController) _musicController->Pause();
    PublishPause();
}

void PauseController::Unpause() {
    _paused = false;
    engine::Time::SetTimeScale(1.0f);
    if (pausePanelObject) pausePanelObject->SetActive(false);
    if (_musicController) _musicController->UnPause();
    PublishUnPause();
}

}  // namespace Vantor
