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
// The screen's alpha from which its texts and buttons read well enough to be pressed.
constexpr float kReadableAlpha = 0.5f;
// The glow the world takes on behind the failure screen. Our bloom adds its light on top of the
// picture without tone mapping, so a stronger glow or a lower threshold washes sky, snow and
// sand out to white behind the card.
constexpr float kGlowIntensity = 1.0f;
constexpr float kGlowThreshold = 0.7f;
}  // namespace

// Each Attach here has its Detach in OnDisable, so a disabled or destroyed controller is not
// called.
void LevelFailController::OnEnable() {
    FuelEvents::OnFuelEmptyEvent.Attach(this, &LevelFailController::HandleLevelFailed);
    RevivePermissionProvider::OnReviveGranted.Attach(this, &LevelFailController::HandleReviveGranted);
    RevivePermissionProvider::OnReviveRequested.Attach(this, &LevelFailController::HandleReviveRequested);
}

void LevelFailController::OnDisable() {
    FuelEvents::OnFuelEmptyEvent.Detach(this, &LevelFailController::HandleLevelFailed);
    RevivePermissionProvider::OnReviveGranted.Detach(this, &LevelFailController::HandleReviveGranted);
    RevivePermissionProvider::OnReviveRequested.Detach(this, &LevelFailController::HandleReviveRequested);
}

void LevelFailController::Start() {
    // Remembered before a failure can change the bloom; TweenIn returns to these values.
    if (auto* bloom = engine::FindObjectOfType<engine::Bloom>()) {
        _defaultBloomIntensity = bloom->intensity;
        _defaultBloomThreshold = bloom->threshold;
    }
}

void LevelFailController::HandleLevelFailed() {
    MainManager* hub = MainManager::Instance();
    engine::Log::Info("HandleLevelFailed: " + std::to_string(hub->iGameOverType));
    // A win sets bFailed too, so fuel running out after the last delivery is ignored, as is a
    // second event during the same failure.
    if (hub->bFailed) return;
    hub->bFailed = true;
    engine::SetActive(gameCanvas, false);
    engine::SetActive(mobileControls, false);
    // The type picks which picture and revive button the menu offers, 0 for fuel and 1 for lives;
    // another value leaves them as they are.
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
    // The handle is kept so that a revive or giving up can stop the fade midway.
    _fadeOut = StartCoroutine(FadeOut());
}

engine::Routine LevelFailController::FadeOut() {
    co_await engine::WaitForSeconds(1.0f);
    MainManager* hub = MainManager::Instance();
    engine::Ref<engine::Bloom> bloom(engine::FindObjectOfType<engine::Bloom>());
    if (!bloom) {
        engine::Time::SetTimeScale(0.0f);
        if (levelFailMenu) levelFailMenu->gameObject().SetActive(true);
        hub->bReviveOffered = true;
        co_return;
    }
    using engine::Mathf;
    float tween = 1.0f;
    if (levelFailMenu) {
        levelFailMenu->SetAlpha(0.0f);
        // The buttons wake up once they can be read; pressing one settles the fade at once.
        levelFailMenu->interactable = false;
        if (!hub->bRevived) levelFailMenu->gameObject().SetActive(true);
    }
    if (!hub->bRevived) hub->bReviveOffered = true;
    float remembered = engine::Time::realtimeSinceStartup();
    while (tween > 0.1f) {
        const float now = engine::Time::realtimeSinceStartup();
        const float d = (now - remembered) * 1.5f;
        remembered = now;
        if (bloom) {
            bloom->intensity = Mathf::Lerp(bloom->intensity, kGlowIntensity, d);
            bloom->threshold = Mathf::Lerp(bloom->threshold, kGlowThreshold, d);
        }
        tween = Mathf::Lerp(tween, 0.0f, d);
        engine::Time::SetTimeScale(tween);
        engine::Time::SetFixedDeltaTime(tween * kFixedStep);
        if (levelFailMenu) {
            levelFailMenu->SetAlpha(1.0f - tween);
            if (levelFailMenu->alpha() >= kReadableAlpha) levelFailMenu->interactable = true;
        }
        co_await engine::WaitForEndOfFrame();
    }
    SettleScreen();
    if (hub->bRevived) {
        CloseAndShowEndPopup();
    } else {
        hub->bRevived = true;
    }
}

void LevelFailController::SettleScreen() {
    if (levelFailMenu) {
        levelFailMenu->SetAlpha(1.0f);
        levelFailMenu->interactable = true;
    }
    // With the scale at 0 the game stands still, and the fixed step can return to its normal
    // length for when time resumes.
    engine::Time::SetTimeScale(0.0f);
    engine::Time::SetFixedDeltaTime(kFixedStep);
}

void LevelFailController::HandleReviveRequested() {
    // A revive asked for while the screen still fades in: the game stops now, as it would at
    // the end of the fade, so the video begins (and ends) with the game at a standstill.
    if (!_fadeOut.IsRunning()) return;
    StopCoroutine(_fadeOut);
    SettleScreen();
    MainManager::Instance()->bRevived = true;
}

void LevelFailController::HandleReviveGranted() {
    // A revive that arrives while the screen is still fading in (a bypassed ad, say) ends the
    // fade here, so nothing stops time again behind the player's back; the attempt's one
    // revive is then used all the same.
    MainManager* hub = MainManager::Instance();
    if (_fadeOut.IsRunning()) {
        StopCoroutine(_fadeOut);
        hub->bRevived = true;
        if (levelFailMenu) levelFailMenu->interactable = true;
    }
    hub->bReviveOffered = false;
    engine::Time::SetFixedDeltaTime(kFixedStep);
    engine::SetActive(gameCanvas, true);
    engine::SetActive(mobileControls, true);
    engine::Time::SetTimeScale(1.0f);
    if (levelFailMenu) levelFailMenu->gameObject().SetActive(false);
    // Started after the time scale is back at 1, because TweenIn advances by scaled frame time and
    // would not move at 0.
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
    // The loop ends short of its targets, so the remembered settings are written exactly.
    if (bloom) {
        bloom->intensity = _defaultBloomIntensity;
        bloom->threshold = _defaultBloomThreshold;
    }
}

void LevelFailController::EndGame() {
    // Giving up during the fade: the fade must not stop time again behind the end popup.
    if (_fadeOut.IsRunning()) StopCoroutine(_fadeOut);
    CloseAndShowEndPopup();
}

// Reached from EndGame and from the end of a fade whose revive was already spent. Time is restored
// before the popup opens, so the game is not left frozen behind it.
void LevelFailController::CloseAndShowEndPopup() {
    MainManager::Instance()->bReviveOffered = false;
    engine::Time::SetFixedDeltaTime(kFixedStep);
    engine::Time::SetTimeScale(1.0f);
    engine::SetActive(gameCanvas, true);
    if (levelFailMenu) levelFailMenu->gameObject().SetActive(false);
    engine::Log::Info("LevelFailController EndGame");
    // The tracker is found by the object name LevelScripts; under another name the menu would
    // close and no popup follow.
    if (engine::GameObject* scripts = engine::GameObject::Find("LevelScripts")) {
        if (auto* tracker = scripts->GetComponent<GameProgressTracker>()) tracker->ShowEndPopup(false);
    }
}

}  // namespace Vantor
