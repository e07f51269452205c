/*
 * Picks the first screen from the hub's iTargetLevel: -1 keeps the menu and draws attention to the
 * start button, while any other value goes straight to the level canvas. Clicking start makes the
 * same switch of canvases, with a sound.
 */
#include "menus/MenuManager.h"

#include "hub/MainManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

void MenuManager::Start() {
    m_MainManager = MainManager::Instance();
    // The pending level is only read here; LevelManager::Start opens it and resets the value to
    // -1.
    if (m_MainManager->iTargetLevel == -1) {
        if (startButton) {
            startButton->gameObject().SetActive(true);
            if (auto* animator = startButton->GetComponent<engine::Animator>())
                animator->SetBool("Attention", true);
        }
        return;
    }
    if (menuCanvas) menuCanvas->SetActive(false);
    if (levelCanvas) levelCanvas->SetActive(true);
}

void MenuManager::OnStartClick() {
    engine::Log::Info("OnStartClick");
    PlaySfx(sndStart);
    if (menuCanvas) menuCanvas->SetActive(false);
    if (levelCanvas) levelCanvas->SetActive(true);
}

void MenuManager::PlaySfx(const std::shared_ptr<engine::AudioClip>& clip) {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) return;
    source->clip = clip;
    if (!source->isPlaying()) source->Play();
}
