// Cost of the real game: building the game scene with its 18 levels, and one frame of a level
// in flight (physics, flight model, birds, pickups, interface and audio mix).
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "content/Boot.h"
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

void BM_FrameOfALevelInFlight(benchmark::State& state) {
    engine::LogCapture quiet;
    auto started = StartedGame();
    engine::Engine& game = *started;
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
