/*
 * Loads the same scene, the next one in the build, or pauses when there is no next.
 */
#include "play/LevelCompleteController.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "presentation/PauseController.h"

namespace Vantor {

void LevelCompleteController::HandleLevelComplete() {
    engine::Scene& active = engine::SceneManager::GetActiveScene();
    if (restartCurrentScene) {
        engine::SceneManager::LoadScene(active.name());
        return;
    }
    // Build indices start at 0: with five scenes, index 3 loads 4, while index 4 fails the test (5
    // < 5) and falls through to the pause.
    if (active.buildIndex() + 1 < engine::SceneManager::sceneCountInBuildSettings()) {
        engine::SceneManager::LoadScene(active.buildIndex() + 1);
        return;
    }
    if (auto* pause = engine::FindObjectOfType<PauseController>()) pause->Pause();
    engine::Log::Error("VANTOR: Trying to load next scene from the last scene.");
}

}  // namespace Vantor
