#include "content/GameScenes.h"

#include "content/GameScene.h"
#include "platform/core/Engine.h"

namespace content {

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene("Splash", 0, BuildSplashScene);
    engine.RegisterScene("Game", 1, BuildGameScene);
}

}  // namespace content
