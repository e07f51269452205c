// Cost of the real game: building the game scene with its 18 levels, and one frame of a level
// in flight (physics, flight model, birds, pickups, interface and audio mix).
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "content/Boot.h"
#include "hub/MainManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/UISystem.h"

namespace {

// The game as its start-up makes it, from the shipped data.
std::unique_ptr<engine::Engine> StartedGame() {
    static const content::GameData data = [] {
        std::string error;
        auto root = content::ContentRoot::Resolve({}, error);
        if (!root) throw std::runtime_error(error);
        return content::GameData::Load(*root);
    }();
    auto game = content::CreateEngine(1, data);
    content::StartGame(*game, data);
    return game;
}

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

// One frame of the given level (its number, from 1) a few seconds after it opened: the
// aeroplane on its way, the birds spawned, the start menu gone.
void BM_FrameOfALevelInFlight(benchmark::State& state) {
    engine::LogCapture quiet;
    auto started = StartedGame();
    engine::Engine& game = *started;
    MainManager::Instance()->iTargetLevel = static_cast<int>(state.range(0)) - 1;
    game.LoadScene("Game");
    // PLAY, as soon as the start menu takes it.
    for (int tries = 0; tries < 40 && !engine::UISystem::Current().ClickObjectNamed("PlayButton"); ++tries)
        game.StepSeconds(0.25f);
    game.StepSeconds(5.0f);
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
