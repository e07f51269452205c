#pragma once

namespace engine {
class Scene;
}

namespace content {

inline constexpr int kLevelCount = 18;

// The splash scene: the logo panel opens, a text appears, and the game scene loads.
void BuildSplashScene(engine::Scene& scene);

// "Game": the main menu and the level select, and the gameplay part with all 18 levels,
// each inactive until the level select opens it. Level layouts come from
// content/levels/level_NN.json; a file that cannot be read is reported and replaced by a
// small fallback layout, so the game still runs.
void BuildGameScene(engine::Scene& scene);

}  // namespace content
