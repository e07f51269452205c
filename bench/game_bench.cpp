// Cost of the real game: building the game scene with its 18 levels, and one frame of a level
// in flight (physics, flight model, birds, pickups, interface and audio mix).
#include <benchmark/benchmark.h>

#include "content/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/UISystem.h"

namespace {

void BM_LoadGameScene(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Engine game(1);
    content::RegisterScenes(game);
    for (auto _ : state) {
        game.LoadScene("Game");
        game.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_LoadGameScene)->Unit(benchmark::kMillisecond);

void BM_FrameOfALevelInFlight(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Engine game(1);
    content::RegisterScenes(game);
    game.LoadScene("Game");
    game.StepFrames(2);
    engine::UISystem::Current().ClickObjectNamed("StartButton");
    game.StepFrames(2);
    engine::UISystem::Current().ClickObjectNamed("Level 1");
    game.StepSeconds(6.0f);  // airborne, birds spawned, start menu gone
    for (auto _ : state) game.Step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameOfALevelInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
