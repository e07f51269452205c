// Cost of the birds in a level: a frame of three flocks of 20, each bird making its
// neighbour query and steering step.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/FlockPrefab.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "scenery/BoidUnit.h"

namespace {

// Three flocks of 20 placed apart, spawned and settled into their wheeling.
void BuildThreeFlocks(engine::Engine& game) {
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
}

// The whole engine frame: the birds' steps plus the physics world keeping up with birds that
// move their colliders by their transforms.
void BM_FrameOfThreeFlocksOf20(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Engine game(42u);
    BuildThreeFlocks(game);
    for (auto _ : state) game.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_FrameOfThreeFlocksOf20)->Unit(benchmark::kMicrosecond)->Repetitions(9);

// The birds' own steps alone (their flock's look around, one neighbourhood pick and steering
// each), without the rest of the frame. Outside a frame the physics world does not follow the
// birds, so every bird is put back on its collider before the round's steps, as a frame finds
// them where the physics world last placed them; otherwise the birds would soon fly out of their
// own neighbourhoods. Each round counts as a frame of its own, so the flocks gather their
// surroundings every round as they do every frame.
void BM_BirdStepsOfThreeFlocksOf20(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Engine game(42u);
    BuildThreeFlocks(game);
    const std::vector<Vantor::BoidUnit*> birds = engine::FindObjectsOfType<Vantor::BoidUnit>();
    if (birds.size() != 60) state.SkipWithError("the flocks did not spawn 60 birds");
    struct PoseOf {
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    std::vector<PoseOf> poses;
    for (Vantor::BoidUnit* bird : birds)
        poses.push_back({bird->transform().position(), bird->transform().rotation()});
    for (auto _ : state) {
        ++game.Clock().frameCount;
        for (size_t i = 0; i < birds.size(); ++i)
            birds[i]->transform().SetPositionAndRotation(poses[i].position, poses[i].rotation);
        for (Vantor::BoidUnit* bird : birds) bird->Update();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(birds.size()));
}
BENCHMARK(BM_BirdStepsOfThreeFlocksOf20)->Unit(benchmark::kMicrosecond)->Repetitions(9);

}  // namespace
