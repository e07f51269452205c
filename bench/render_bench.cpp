// Cost of finding what to draw each frame: the render world's registered lists against a scan of
// every component with dynamic_cast (how the renderer found its drawables before they
// registered), in a scene of many objects where only some draw. And, where the GL renderer is
// built, a whole rendered frame of each level in flight at 1280x720 in an off-screen context
// (Mesa's llvmpipe on a machine without a GPU), with its draw calls and triangles.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

#include "bench/BenchGame.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/EffectRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/TrailRenderer.h"
#if defined(SKYPARCEL_HAVE_GL)
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/HeadlessGlContext.h"
#endif

namespace {

class Idle : public engine::Component {};

// 10000 objects with a behaviour each; every tenth also draws a mesh, every hundredth a trail
// and a particle system; one camera and one sun.
void BuildScene() {
    for (int i = 0; i < 10000; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Object");
        object->AddComponent<Idle>();
        if (i % 10 == 0) object->AddComponent<engine::MeshRenderer>();
        if (i % 100 == 0) {
            object->AddComponent<engine::TrailRenderer>();
            object->AddComponent<engine::ParticleSystem>()->playOnAwake = false;
        }
    }
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
}

template <class T>
std::vector<T*> Scan(engine::Engine& game) {
    std::vector<T*> found = game.FindObjectsOfType<T>();
    std::erase_if(found, [](const T* c) { return !c->enabled(); });
    return found;
}

void BM_CollectDrawablesByScanningComponents(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Engine game(1);
    BuildScene();
    game.Step(1.0f / 60.0f);
    for (auto _ : state) {
        auto cameras = Scan<engine::Camera>(game);
        auto lights = Scan<engine::Light>(game);
        auto meshes = Scan<engine::MeshRenderer>(game);
        auto trails = Scan<engine::TrailRenderer>(game);
        auto particles = Scan<engine::ParticleSystem>(game);
        benchmark::DoNotOptimize(cameras.data());
        benchmark::DoNotOptimize(lights.data());
        benchmark::DoNotOptimize(meshes.data());
        benchmark::DoNotOptimize(trails.data());
        benchmark::DoNotOptimize(particles.data());
    }
}
BENCHMARK(BM_CollectDrawablesByScanningComponents)->Unit(benchmark::kMicrosecond);

void BM_CollectDrawablesFromRenderWorld(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Engine game(1);
    BuildScene();
    game.Step(1.0f / 60.0f);
    const engine::RenderWorld& world = game.System<engine::RenderWorld>();
    for (auto _ : state) {
        // What the renderer asks for each frame.
        auto cameras = engine::Camera::allCameras();
        const engine::Light* sun = engine::Light::main();
        const auto& meshes = world.meshRenderers();
        const auto& effects = world.effects();
        benchmark::DoNotOptimize(cameras.data());
        benchmark::DoNotOptimize(sun);
        benchmark::DoNotOptimize(meshes.data());
        benchmark::DoNotOptimize(effects.data());
    }
}
BENCHMARK(BM_CollectDrawablesFromRenderWorld)->Unit(benchmark::kMicrosecond);

// What switching drawables on and off costs now that they keep the lists in order.
void BM_ToggleAMeshRenderer(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Engine game(1);
    BuildScene();
    game.Step(1.0f / 60.0f);
    engine::MeshRenderer* middle = game.System<engine::RenderWorld>().meshRenderers()[500];
    for (auto _ : state) {
        middle->SetEnabled(false);
        middle->SetEnabled(true);
    }
}
BENCHMARK(BM_ToggleAMeshRenderer)->Unit(benchmark::kMicrosecond);

#if defined(SKYPARCEL_HAVE_GL)
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// A frame as the player's screen gets it, of the given level (from 1) at the given rung of the
// quality ladder: the game's step and the renderer's, waited for until
// the GL has finished drawing it. The time is the wall clock's: llvmpipe draws on threads of its
// own (LP_NUM_THREADS, one per core by default). "work_ms" is the processor time all threads
// spent on a frame, which a busy machine changes far less than the wall clock.
void BM_RenderedFrameOfALevel(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::HeadlessGlContext context;
    if (!context.ok()) {
        state.SkipWithError(("no off-screen GL: " + context.error()).c_str());
        return;
    }
    auto started = benchgame::StartedGame();
    engine::Engine& game = *started;
    benchgame::FlyLevel(game, static_cast<int>(state.range(0)));
    const int rung = static_cast<int>(state.range(1));
    auto& renderer = game.System<engine::GlRenderer>();
    if (!renderer.ok()) {
        state.SkipWithError(("renderer: " + renderer.error()).c_str());
        return;
    }
    renderer.SetViewport(1280, 720);
    renderer.SetQuality(engine::RenderQuality::Rung(rung));
    // The first frames upload the meshes and make the frame's targets.
    game.StepFrames(10);
    glFinish();
    const double workBefore = ProcessCpuMs();
    for (auto _ : state) {
        game.Step(1.0f / 60.0f);
        glFinish();
    }
    state.counters["work_ms"] = (ProcessCpuMs() - workBefore) / static_cast<double>(state.iterations());
    const engine::GlRenderer::FrameStats& frame = renderer.lastFrame();
    state.counters["draws"] = frame.drawCalls;
    state.counters["triangles"] = static_cast<double>(frame.triangles);
    state.counters["meshes"] = frame.meshesDrawn;
    state.counters["shadowCasters"] = frame.shadowCasters;
    state.counters["uiQuads"] = frame.uiQuads;
    state.SetLabel(context.rendererName() + ", " + engine::RenderQuality::Describe(rung));
    renderer.Shutdown();
}
// Every level at the desktop's look (rung 0: multisampling, soft shadows, bloom), and the two
// heaviest (most triangles, most draws) a few rungs down the quality ladder.
void RenderedLevels(benchmark::internal::Benchmark* b) {
    for (int level = 1; level <= 18; ++level) b->Args({level, 0});
    for (int level : {17, 18})
        for (int rung : {1, 3, 4}) b->Args({level, rung});
}
BENCHMARK(BM_RenderedFrameOfALevel)->Apply(RenderedLevels)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace
