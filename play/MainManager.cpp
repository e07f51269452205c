/*
 * Hands out the one game-wide manager, starts the ad and game services, and turns a rewarded
 * video's outcome into a revive. The outcome arrives as two flags, which Update clears as it
 * handles them; a completed video leads to GiveReward, which leaves its answer in flags too.
 */
#include "play/MainManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "services/BraskGameServicesManager.h"
#include "services/BraskPrimeAdsManager.h"
#include "services/BraskVideoAdsManager.h"

// Tries the cached manager, then one already in the scene, and creates one only when both fail.
// The created object is kept across scene loads, so later levels find the same state.
MainManager* MainManager::Instance() {
    if (_instance) return _instance.get();
    if (MainManager* found = engine::FindObjectOfType<MainManager>()) {
        _instance = found;
        return found;
    }
    engine::GameObject* object = engine::GameObject::Create("Main Manager");
    MainManager* created = object->AddComponent<MainManager>();
    _instance = created;
    engine::DontDestroyOnLoad(*object);
    return created;
}

void MainManager::GiveReward() {
    engine::Log::Info("GiveReward");
    bFailed = false;
    bGrantRevive = true;
}

void MainManager::Start() {
    engine::Log::Info("MainManager Start");
    StartOutsideServices();
}

void MainManager::StartOutsideServices() {
    BraskPrimeAdsManager::Instance()->Init();
    BraskVideoAdsManager::Instance()->Setup();
    BraskGameServicesManager::Instance()->Init();
}

void MainManager::ShowRewardedAd() {
    engine::Log::Info("ShowRewardedAd");
    BraskPrimeAdsManager::Instance()->ShowRewardedAd();
}

// Clearing each flag before acting on it makes one video count once.
void MainManager::Update() {
    // Failure first: when both results arrived before this frame the reward still counts.
    if (isVideoFailed) {
        isVideoFailed = false;
        engine::Log::Info("Reward Failed!");
    }
    if (isVideoCompleted) {
        isVideoCompleted = false;
        GiveReward();
    }
}
