#pragma once

#include <vector>

#include "content/LevelLayout.h"

namespace engine {
class Scene;
}

namespace content {

// The splash scene: the logo panel opens, a text appears, and the game scene loads.
void BuildSplashScene(engine::Scene& scene);

// "Game": the main menu and the level select, and the gameplay part with one level per
// layout (one per shipped level file), each inactive until the level select opens it. A
// level's content is built when it is opened; `layouts` must outlive the scene. With `levelPending`
// (the next level, or the same one again, opens as the scene starts) the menus are never
// shown, and the land behind them and their level buttons are not built.
void BuildGameScene(engine::Scene& scene, const std::vector<LevelLayout>& layouts, bool levelPending = false);

}  // namespace content
