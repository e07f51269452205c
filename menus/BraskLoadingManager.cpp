/*
 * Runs the splash on delays counted from Start: the logo panel opens at once, the text appears at
 * 0.5 s and the panel closes at 2.8 s. The next scene begins to load 0.2 s after that, at about
 * 3.0 s.
 */
#include "menus/BraskLoadingManager.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

void BraskLoadingManager::Start() {
    if (logoAnimator) logoAnimator->Play(panelFadeIn);
    Invoke(&BraskLoadingManager::FadeOut, 2.8f, "FadeOut");
    Invoke(&BraskLoadingManager::ShowText, 0.5f, "ShowText");
}

void BraskLoadingManager::ShowText() {
    if (textObject) textObject->SetActive(true);
}

void BraskLoadingManager::FadeOut() {
    if (logoAnimator) logoAnimator->Play(panelFadeOut);
    StartCoroutine(GoNextScene(0.2f));
}

engine::Routine BraskLoadingManager::GoNextScene(float delayTime) {
    co_await engine::WaitForSeconds(delayTime);
    if (loadingAnim) loadingAnim->SetActive(true);
    // The coroutine then checks once a frame until the load is done; a null operation ends it at
    // once.
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(nextScene);
    while (load && !load->isDone()) co_await engine::NextFrame();
}
