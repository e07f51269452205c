#include "content/GameScenes.h"

#include "content/GameScene.h"
#include "content/LevelLayout.h"
#include "platform/ads/AdsSystem.h"
#include "platform/core/Engine.h"

namespace content {

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene("Splash", 0, BuildSplashScene);
    engine.RegisterScene("Game", 1, BuildGameScene);
}

void ConfigureServices(engine::Engine& engine) {
    engine.System<engine::AdsSystem>().settings.LoadFromFile(ContentDirectory() + "/services/ads.json");
}

}  // namespace content
