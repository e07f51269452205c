// Making the game's sounds: the music is made when the game scene first loads, in one frame.
#include <benchmark/benchmark.h>

#include "content/SoundSynth.h"

namespace {

const char* const kSounds[] = {"title", "menu", "gameplay", "engine", "crash", "completed", "refuel"};

void BM_MakeSound(benchmark::State& state) {
    const char* name = kSounds[state.range(0)];
    state.SetLabel(name);
    for (auto _ : state) benchmark::DoNotOptimize(content::SoundSynth::Make(name));
}
BENCHMARK(BM_MakeSound)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

}  // namespace
