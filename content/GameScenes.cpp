#include "content/GameScenes.h"

#include "content/GameData.h"
#include "content/GameScene.h"
#include "hub/MainManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace content {
namespace {

// A scene starts at normal speed whatever the last one left behind: a fade or a video can be
// cut short by a load (restart, main menu) halfway through slowing the game down.
void StartAtNormalSpeed() {
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetFixedDeltaTime(0.02f);
}

}  // namespace

void RegisterScenes(engine::Engine& engine, const GameData& data) {
    engine.RegisterScene("Splash", 0, [](engine::Scene& scene) {
        StartAtNormalSpeed();
        BuildSplashScene(scene);
    });
    engine.RegisterScene("Game", 1, [&data](engine::Scene& scene) {
        StartAtNormalSpeed();
        BuildGameScene(scene, data.levels, MainManager::Instance()->iTargetLevel != -1);
    });
}

}  // namespace content
