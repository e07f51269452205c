/*
 * Passes the configured scene name to the scene manager on a click.
 */
#include "menus/LoadSceneButton.h"

#include "platform/core/SceneManager.h"

void LoadSceneButton::OnClick() {
    engine::SceneManager::LoadScene(sceneName);
}
