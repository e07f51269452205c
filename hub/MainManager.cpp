#include "hub/MainManager.h"

#include "hub/OutsideServices.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

MainManager* MainManager::Existing() {
    if (_instance) return _instance.get();
    if (MainManager* found = engine::FindObjectOfType<MainManager>()) {
        _instance = found;
        return found;
    }
    return nullptr;
}

MainManager* MainManager::Instance() {
    if (MainManager* existing = Existing()) return existing;
    engine::GameObject* object = engine::GameObject::Create("Main Manager");
    MainManager* created = object->AddComponent<MainManager>();
    _instance = created;
    engine::DontDestroyOnLoad(*object);
    return created;
}

void MainManager::GiveReward() {
    engine::Log::Info("GiveReward");
    if (!bReviveOffered) {
        // A late or second reward for an attempt that has ended or already been revived:
        // giving it would reopen the attempt and grant a second revive.
        engine::Log::Info("GiveReward ignored: no revive is on offer");
        return;
    }
    bFailed = false;
    bGrantRevive = true;
}

void MainManager::Start() {
    engine::Log::Info("MainManager Start");
    if (auto* services = engine::Engine::Current().FindSystem<OutsideServices>(); services && services->start)
        services->start();
}

void MainManager::ShowRewardedAd() {
    engine::Log::Info("ShowRewardedAd");
    const auto* route = engine::Engine::Current().FindSystem<OutsideServices>();
    if (!route || !route->showRewardedAd) {
        // Nothing could ever answer: report the video as failed so the failure screen stays usable.
        engine::Log::Error("ShowRewardedAd: no advertising broker was started");
        isVideoFailed = true;
        return;
    }
    route->showRewardedAd();
}

void MainManager::Update() {
    // Failure first: when both results arrived before this frame the reward still counts.
    if (isVideoFailed || isVideoCompleted) bReviveRequested = false;
    if (isVideoFailed) {
        isVideoFailed = false;
        engine::Log::Info("Reward Failed!");
    }
    if (isVideoCompleted) {
        isVideoCompleted = false;
        GiveReward();
    }
}
