#include "presentation/PauseController.h"

#include "hub/MainManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/VirtualInput.h"
#include "presentation/MusicController.h"

namespace Vantor {

void PauseController::Start() {
    _musicController = engine::FindObjectOfType<MusicController>();
}

bool PauseController::PanelActive() const {
    return pausePanelObject && pausePanelObject->activeSelf();
}

void PauseController::Update() {
    MainManager* hub = MainManager::Instance();
    if (hub->bDoPause) {
        if (_musicController) _musicController->Pause();
        PublishPause();
        hub->bDoPause = false;
        hub->bPaused = true;
    }
    if (engine::VirtualInput::GetButtonDown("Cancel")) {
        if (!_paused && !PanelActive()) {
            Pause();
        } else if (_paused && PanelActive()) {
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
