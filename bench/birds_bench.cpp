// Cost of the birds in a level: a frame of three flocks of 20, each bird making its
// neighbour query and steering step.
#include <benchmark/benchmark.h>

#include "content/FlockPrefab.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace {

void BM_FrameOfThreeFlocksOf20(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Engine game(42u);
    content::FlockSettings settings;
    settings.birdCount = 20;
    settings.spawnRadius = 30.0f;
    for (int i = 0; i < 3; ++i) {
        content::BuildFlock("Flock", engine::Vector3(200.0f * static_cast<float>(i), 60.0f, 0.0f),
                            engine::Quaternion::identity(), settings);
    }
    game.Step(1.0f / 60.0f);  // the masters start and spawn their birds
    // Let the flocks settle into their wheeling before measuring.
    game.StepSeconds(2.0f);
    for (auto _ : state) game.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_FrameOfThreeFlocksOf20)->Unit(benchmark::kMicrosecond)->Repetitions(9);

}  // namespace
