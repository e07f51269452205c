#include "content/GameScenes.h"

#include "content/GameData.h"
#include "content/GameScene.h"
#include "platform/core/Engine.h"

namespace content {

void RegisterScenes(engine::Engine& engine, const GameData& data) {
    engine.RegisterScene("Splash", 0, BuildSplashScene);
    engine.RegisterScene("Game", 1, [&data](engine::Scene& scene) { BuildGameScene(scene, data.levels); });
}

}  // namespace content
