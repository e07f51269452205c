// Cost of the real game: building the game scene (menus, interface, and the level it opens),
// and one frame of a level in flight (physics, flight model, birds, pickups, interface and audio mix).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchGame.h"
#include "hub/MainManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/UISystem.h"

namespace {

using benchgame::StartedGame;

// The start's reading of the shipped data: every level's layout, the bindings and the ads
// settings, from the files.
void BM_LoadGameData(benchmark::State& state) {
    std::string error;
    auto root = content::ContentRoot::Resolve({}, error);
    if (!root) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(content::GameData::Load(*root));
}
BENCHMARK(BM_LoadGameData)->Unit(benchmark::kMillisecond);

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

// The way in from the menus: the game scene loaded for its main menu, START pressed and the
// first level chosen, which builds that level.
void BM_LoadGameSceneAndOpenALevel(benchmark::State& state) {
    engine::LogCapture quiet;
    auto started = StartedGame();
    engine::Engine& game = *started;
    engine::UISystem& ui = engine::UISystem::Current();
    // Each press waits for the frame that shows its button, as a player's would.
    const auto press = [&](const char* button) {
        for (int frame = 0; frame < 4; ++frame) {
            game.Step(1.0f / 60.0f);
            if (ui.ClickObjectNamed(button)) return true;
        }
        return false;
    };
    for (auto _ : state) {
        game.LoadScene("Game");
        if (!press("StartButton") || !press("Level 1")) state.SkipWithError("level 1 could not be chosen");
        game.Step(1.0f / 60.0f);
        if (!engine::GameObject::Find("LevelScripts")) state.SkipWithError("level 1 did not open");
    }
}
BENCHMARK(BM_LoadGameSceneAndOpenALevel)->Unit(benchmark::kMillisecond);

// One frame of the given level (its number, from 1) a few seconds after it opened.
void BM_FrameOfALevelInFlight(benchmark::State& state) {
    engine::LogCapture quiet;
    auto started = StartedGame();
    engine::Engine& game = *started;
    benchgame::FlyLevel(game, static_cast<int>(state.range(0)));
    for (auto _ : state) game.Step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameOfALevelInFlight)->Arg(1)->Arg(18)->Unit(benchmark::kMicrosecond);

// The next-level reload as NEXT makes it: the level pending, the game scene torn down and built
// again at the end of one frame, and the level opened by the new scene's first frame.
void BM_ReloadForTheNextLevel(benchmark::State& state) {
    engine::LogCapture quiet;
    auto started = StartedGame();
    engine::Engine& game = *started;
    game.LoadScene("Game");
    game.Step(1.0f / 60.0f);
    game.Step(1.0f / 60.0f);
    int level = 0;
    const int count = MainManager::Instance()->iLevelCount;
    for (auto _ : state) {
        MainManager::Instance()->iTargetLevel = level;
        level = (level + 1) % count;
        game.LoadScene("Game");
        game.Step(1.0f / 60.0f);
        game.Step(1.0f / 60.0f);
        if (MainManager::Instance()->iCurrentLevel != (level + count - 1) % count ||
            !engine::GameObject::Find("LevelScripts"))
            state.SkipWithError("the pending level did not open");
    }
}
BENCHMARK(BM_ReloadForTheNextLevel)->Unit(benchmark::kMillisecond);

// The same reload into a level this run of the game has not opened before, so nothing it
// keeps between loads is there yet (the game's sounds, made once per process, are).
void BM_ReloadForALevelNotOpenedBefore(benchmark::State& state) {
    engine::LogCapture quiet;
    int level = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto started = StartedGame();
        engine::Engine& game = *started;
        game.LoadScene("Game");
        game.Step(1.0f / 60.0f);
        game.Step(1.0f / 60.0f);
        MainManager::Instance()->iTargetLevel = level;
        state.ResumeTiming();
        game.LoadScene("Game");
        game.Step(1.0f / 60.0f);
        game.Step(1.0f / 60.0f);
        state.PauseTiming();
        if (MainManager::Instance()->iCurrentLevel != level || !engine::GameObject::Find("LevelScripts"))
            state.SkipWithError("the pending level did not open");
        level = (level + 1) % MainManager::Instance()->iLevelCount;
        started.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReloadForALevelNotOpenedBefore)->Unit(benchmark::kMillisecond);

}  // namespace
