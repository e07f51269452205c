/*
 * Puts the time scale back to 1, then loads the active scene by name.
 */
#include "menus/RestartLevelButton.h"

#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace Vantor {

void RestartLevelButton::Restart() {
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

}  // namespace Vantor
