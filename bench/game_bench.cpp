// Cost of the real game: building the game scene with its 18 levels, and one frame of a level
// in flight (physics, flight model, birds, pickups, interface and audio mix).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchGame.h"
#include "hub/MainManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/UISystem.h"

namespace {

using benchgame::StartedGame;

void BM_LoadGameScene(benchmark::State& state) {
    engine::LogCapture quiet;
    auto started = StartedGame();
    engine::Engine& game = *started;
    for (auto _ : state) {
        game.LoadScene("Game");
        game.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_LoadGameScene)->Unit(benchmark::kMillisecond);

// One frame of the given level (its number, from 1) a few seconds after it opened.
void BM_FrameOfALevelInFlight(benchmark::State& state) {
    engine::LogCapture quiet;
    auto started = StartedGame();
    engine::Engine& game = *started;
    benchgame::FlyLevel(game, static_cast<int>(state.range(0)));
    for (auto _ : state) game.Step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameOfALevelInFlight)->Arg(1)->Arg(18)->Unit(benchmark::kMicrosecond);

// The next-level reload: the game scene torn down and built again for another level.
void BM_ReloadForTheNextLevel(benchmark::State& state) {
    engine::LogCapture quiet;
    auto started = StartedGame();
    engine::Engine& game = *started;
    game.LoadScene("Game");
    game.Step(1.0f / 60.0f);
    int level = 0;
    for (auto _ : state) {
        MainManager::Instance()->iTargetLevel = level;
        level = (level + 1) % 18;
        game.LoadScene("Game");
        game.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_ReloadForTheNextLevel)->Unit(benchmark::kMillisecond);

}  // namespace
