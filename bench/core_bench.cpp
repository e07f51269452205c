// Cost of the engine core's frame: per-frame steps of many components and many waiting routines.
#include <benchmark/benchmark.h>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {

// Times a frame of 1/60 s with 10,000 components that do next to no work, then with 10,000
// suspended coroutines, so the engine's own dispatching makes up the bulk of the cost. Both
// benchmarks fill a fresh engine and take one untimed step first, which keeps start-up work out of
// the measured loop.
class Spinner : public engine::Component {
public:
    void Update() override {
        angle += 1.5f;
        if (angle > 360.0f) angle -= 360.0f;
    }
    void FixedUpdate() override { ++fixedSteps; }
    float angle = 0.0f;
    int fixedSteps = 0;
};

class Sleeper : public engine::Component {
public:
    engine::Routine WaitForever() {
        for (;;) {
            // The wait has to suspend even for zero seconds, or this loop would not give control
            // back.
            co_await engine::WaitForSeconds(0.0f);
            ++wakes;
        }
    }
    int wakes = 0;
};

void BM_FrameOf10000UpdatingObjects(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Engine game(1);
    for (int i = 0; i < 10000; ++i) engine::GameObject::Create("Spinner")->AddComponent<Spinner>();
    game.Step(1.0f / 60.0f);  // runs every Start once
    for (auto _ : state) game.Step(1.0f / 60.0f);
    // Items are objects, not frames: 100 iterations count as 1,000,000 items.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameOf10000UpdatingObjects)->Unit(benchmark::kMicrosecond);

void BM_Resume10000WaitingRoutines(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Engine game(1);
    for (int i = 0; i < 10000; ++i) {
        auto* sleeper = engine::GameObject::Create("Sleeper")->AddComponent<Sleeper>();
        sleeper->StartCoroutine(sleeper->WaitForever());
    }
    game.Step(1.0f / 60.0f);
    for (auto _ : state) game.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Resume10000WaitingRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
