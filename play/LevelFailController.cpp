#include "play/LevelFailController.h"

#include <string>

#include "hub/GameplayEvents.h"
#include "hub/MainManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/Bloom.h"
#include "platform/ui/CanvasGroup.h"
#include "play/GameProgressTracker.h"
#include "play/RevivePermissionProvider.h"

namespace Vantor {
namespace {
constexpr float kFixedStep = 0.02f;
}  // namespace

void LevelFailController::OnEnable() {
    FuelEvents::OnFuelEmptyEvent.Attach(this, &LevelFailController::HandleLevelFailed);
    RevivePermissionProvider::OnReviveGranted.Attach(this, &LevelFailController::HandleReviveGranted);
}

void LevelFailController::OnDisable() {
    FuelEvents::OnFuelEmptyEvent.Detach(this, &LevelFailController::HandleLevelFailed);
    RevivePermissionProvider::OnReviveGranted.Detach(this, &LevelFailController::HandleReviveGranted);
}

void LevelFailController::Start() {
    if (auto* bloom = engine::FindObjectOfType<engine::Bloom>()) {
        _defaultBloomIntensity = bloom->intensity;
        _defaultBloomThreshold = bloom->threshold;
    }
}

void LevelFailController::HandleLevelFailed() {
    MainManager* hub = MainManager::Instance();
    engine::Log::Info("HandleLevelFailed: " + std::to_string(hub->iGameOverType));
    if (hub->bFailed) return;
    hub->bFailed = true;
    engine::SetActive(gameCanvas, false);
    engine::SetActive(mobileControls, false);
    if (hub->iGameOverType == 0) {
        engine::SetActive(lifeImage, false);
        engine::SetActive(lifeReviveButton, false);
        engine::SetActive(fuelImage, true);
        engine::SetActive(fuelReviveButton, true);
    } else if (hub->iGameOverType == 1) {
        engine::SetActive(lifeImage, true);
        engine::SetActive(lifeReviveButton, true);
        engine::SetActive(fuelImage, false);
        engine::SetActive(fuelReviveButton, false);
    }
    _fadeOut = StartCoroutine(FadeOut());
}

engine::Routine LevelFailController::FadeOut() {
    co_await engine::WaitForSeconds(1.0f);
    MainManager* hub = MainManager::Instance();
    engine::Ref<engine::Bloom> bloom(engine::FindObjectOfType<engine::Bloom>());
    if (!bloom) {
        engine::Time::SetTimeScale(0.0f);
        if (levelFailMenu) levelFailMenu->gameObject().SetActive(true);
        co_return;
    }
    using engine::Mathf;
    const float targetIntensity = 2.2f;
    const float targetThreshold = 0.3f;
    float tween = 1.0f;
    if (levelFailMenu) {
        levelFailMenu->SetAlpha(0.0f);
        // The revive buttons wait for the screen to settle: a revive during the slow-down
        // would be undone by its last step, which stops time again.
        levelFailMenu->interactable = false;
        if (!hub->bRevived) levelFailMenu->gameObject().SetActive(true);
    }
    float remembered = engine::Time::realtimeSinceStartup();
    while (tween > 0.1f) {
        const float now = engine::Time::realtimeSinceStartup();
        const float d = (now - remembered) * 1.5f;
        remembered = now;
        if (bloom) {
            bloom->intensity = Mathf::Lerp(bloom->intensity, targetIntensity, d);
            bloom->threshold = Mathf::Lerp(bloom->threshold, targetThreshold, d);
        }
        tween = Mathf::Lerp(tween, 0.0f, d);
        engine::Time::SetTimeScale(tween);
        engine::Time::SetFixedDeltaTime(tween * kFixedStep);
        if (levelFailMenu) levelFailMenu->SetAlpha(1.0f - tween);
        co_await engine::WaitForEndOfFrame();
    }
    if (levelFailMenu) {
        levelFailMenu->SetAlpha(1.0f);
        levelFailMenu->interactable = true;
    }
    engine::Time::SetTimeScale(0.0f);
    engine::Time::SetFixedDeltaTime(kFixedStep);
    if (hub->bRevived) {
        EndGame();
    } else {
        hub->bRevived = true;
    }
}

void LevelFailController::HandleReviveGranted() {
    // A revive that arrives while the screen is still fading in (a bypassed ad, say) ends the
    // fade here, so nothing stops time again behind the player's back; the attempt's one
    // revive is then used all the same.
    if (_fadeOut.IsRunning()) {
        StopCoroutine(_fadeOut);
        MainManager::Instance()->bRevived = true;
        if (levelFailMenu) levelFailMenu->interactable = true;
    }
    engine::Time::SetFixedDeltaTime(kFixedStep);
    engine::SetActive(gameCanvas, true);
    engine::SetActive(mobileControls, true);
    engine::Time::SetTimeScale(1.0f);
    if (levelFailMenu) levelFailMenu->gameObject().SetActive(false);
    StartCoroutine(TweenIn());
}

engine::Routine LevelFailController::TweenIn() {
    engine::Ref<engine::Bloom> bloom(engine::FindObjectOfType<engine::Bloom>());
    if (!bloom) co_return;
    using engine::Mathf;
    const float targetIntensity = _defaultBloomIntensity;
    float tween = 1.0f;
    do {
        const float dt = engine::Time::deltaTime();
        if (bloom) {
            bloom->intensity = Mathf::Lerp(bloom->intensity, targetIntensity, 2.0f * dt);
            bloom->threshold = Mathf::Lerp(bloom->threshold, 0.0f, 2.0f * dt);
        }
        tween = Mathf::Lerp(tween, 0.0f, 3.0f * dt);
        co_await engine::WaitForEndOfFrame();
    } while (tween > 0.1f);
    if (bloom) {
        bloom->intensity = _defaultBloomIntensity;
        bloom->threshold = _defaultBloomThreshold;
    }
}

void LevelFailController::EndGame() {
    engine::Time::SetTimeScale(1.0f);
    engine::SetActive(gameCanvas, true);
    if (levelFailMenu) levelFailMenu->gameObject().SetActive(false);
    engine::Log::Info("LevelFailController EndGame");
    if (engine::GameObject* scripts = engine::GameObject::Find("LevelScripts")) {
        if (auto* tracker = scripts->GetComponent<GameProgressTracker>()) tracker->ShowEndPopup(false);
    }
}

}  // namespace Vantor
