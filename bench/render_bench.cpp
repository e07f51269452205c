// Cost of finding what to draw each frame: the render world's registered lists against a scan of
// every component with dynamic_cast (how the renderer found its drawables before they
// registered), in a scene of many objects where only some draw. And, where the GL renderer is
// built, a whole rendered frame of each level in flight at 1280x720 in an off-screen context
// (Mesa's llvmpipe on a machine without a GPU), with its draw calls and triangles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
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
#include "platform/render/RenderQuality.h"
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

double WallMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// SKYPARCEL_RENDER_SETTINGS="bloom=0,shadowMap=512" changes the rung's settings, to see what
// one feature costs: msaa, postAntialias, shadows, softShadows, bloom, sceneScale, shadowMap,
// shadowDistance, softwarePixels.
void Override(engine::GlRenderer::Settings& settings) {
    const char* text = std::getenv("SKYPARCEL_RENDER_SETTINGS");
    std::string rest = text ? text : "";
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        const std::string item = rest.substr(0, comma);
        rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
        const size_t equals = item.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = item.substr(0, equals);
        const double value = std::atof(item.c_str() + equals + 1);
        if (key == "msaa") settings.msaaSamples = static_cast<int>(value);
        if (key == "msaa") settings.multisampleOnSoftwareGl = value > 0;
        if (key == "postAntialias") settings.postAntialias = value != 0;
        if (key == "shadows") settings.shadows = value != 0;
        if (key == "softShadows") settings.softShadows = value != 0;
        if (key == "bloom") settings.bloom = value != 0;
        if (key == "sceneScale") settings.sceneScale = static_cast<float>(value);
        if (key == "shadowMap") settings.shadowMapSize = static_cast<int>(value);
        if (key == "shadowDistance") settings.shadowDistance = static_cast<float>(value);
        if (key == "softwarePixels") settings.softwareScenePixels = static_cast<int>(value);
    }
}

// A level (from 1) in flight at 1280x720 in an off-screen context at the given rung of the
// quality ladder, its first frames drawn (they upload the meshes and make the frame's targets).
// Null, with the benchmark skipped, when there is no GL to draw with.
struct RenderedLevel {
    engine::HeadlessGlContext context;
    std::unique_ptr<engine::Engine> game;
    engine::GlRenderer* renderer = nullptr;
};

std::unique_ptr<RenderedLevel> StartRenderedLevel(benchmark::State& state, int level, int rung) {
    auto run = std::make_unique<RenderedLevel>();
    if (!run->context.ok()) {
        state.SkipWithError(("no off-screen GL: " + run->context.error()).c_str());
        return nullptr;
    }
    run->game = benchgame::StartedGame();
    benchgame::FlyLevel(*run->game, level);
    run->renderer = &run->game->System<engine::GlRenderer>();
    if (!run->renderer->ok()) {
        state.SkipWithError(("renderer: " + run->renderer->error()).c_str());
        return nullptr;
    }
    // SKYPARCEL_RENDER_VIEWPORT=1688x780 draws at another size: that one is a phone's canvas at
    // two device pixels per page pixel.
    int width = 1280, height = 720;
    if (const char* size = std::getenv("SKYPARCEL_RENDER_VIEWPORT"))
        if (std::sscanf(size, "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)
            width = 1280, height = 720;
    run->renderer->SetViewport(width, height);
    run->renderer->SetQuality(engine::RenderQuality::Rung(rung));
    Override(run->renderer->settings);
    run->game->StepFrames(10);
    glFinish();
    return run;
}

void ReportFrame(benchmark::State& state, const RenderedLevel& run, int rung) {
    const engine::GlRenderer::FrameStats& frame = run.renderer->lastFrame();
    state.counters["draws"] = frame.drawCalls;
    state.counters["triangles"] = static_cast<double>(frame.triangles);
    state.counters["meshes"] = frame.meshesDrawn;
    state.counters["partsCulled"] = frame.meshPartsCulled;
    state.counters["shadowCasters"] = frame.shadowCasters;
    state.counters["uiQuads"] = frame.uiQuads;
    state.counters["scenePixels"] = static_cast<double>(frame.sceneWidth) * frame.sceneHeight;
    // The rung's scene share is before a software rasteriser's cap on the scene's pixels.
    state.SetLabel(run.context.rendererName() + ", " +
                   engine::RenderQuality::Describe(rung, run.renderer->softwareGl()) + ", scene drawn at " +
                   std::to_string(frame.sceneWidth) + "x" + std::to_string(frame.sceneHeight));
}

// A frame as the player's screen gets it, of the given level (from 1) at the given rung of the
// quality ladder: the game's step and the renderer's, waited for until
// the GL has finished drawing it. The time is the wall clock's: llvmpipe draws on threads of its
// own (LP_NUM_THREADS, one per core by default). "work_ms" is the processor time all threads
// spent on a frame, which a busy machine changes far less than the wall clock.
void BM_RenderedFrameOfALevel(benchmark::State& state) {
    engine::LogCapture quiet;
    const int rung = static_cast<int>(state.range(1));
    auto run = StartRenderedLevel(state, static_cast<int>(state.range(0)), rung);
    if (!run) return;
    const double workBefore = ProcessCpuMs();
    for (auto _ : state) {
        run->game->Step(1.0f / 60.0f);
        glFinish();
    }
    state.counters["work_ms"] = (ProcessCpuMs() - workBefore) / static_cast<double>(state.iterations());
    ReportFrame(state, *run, rung);
    run->renderer->Shutdown();
}
// Every level at the desktop's look (rung 0: multisampling, soft shadows, bloom), and the two
// heaviest (most triangles, most draws) a few rungs down the quality ladder.
void RenderedLevels(benchmark::internal::Benchmark* b) {
    for (int level = 1; level <= benchgame::ShippedLevelCount(); ++level) b->Args({level, 0});
    for (int level : {17, 18})
        for (int rung : {1, 2, 3, 4, 5, 6}) b->Args({level, rung});
}
BENCHMARK(BM_RenderedFrameOfALevel)->Apply(RenderedLevels)->Unit(benchmark::kMillisecond)->UseRealTime();

// Where a frame's time goes: the GL is finished after each pass, and the wall time
// ("<pass>_ms") and the processor time of all threads ("<pass>_work") until then are put to the
// pass. The finishes keep llvmpipe from overlapping passes, so the sum is a little above a
// frame's own time.
void BM_PassesOfARenderedFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    const int rung = static_cast<int>(state.range(1));
    auto run = StartRenderedLevel(state, static_cast<int>(state.range(0)), rung);
    if (!run) return;
    struct Spent {
        double wall = 0.0, work = 0.0;
    };
    std::map<std::string, Spent> passes;
    double wallMark = 0.0, workMark = 0.0;
    auto mark = [&](const char* pass) {
        glFinish();
        const double wall = WallMs(), work = ProcessCpuMs();
        Spent& spent = passes[pass];
        spent.wall += wall - wallMark;
        spent.work += work - workMark;
        wallMark = wall;
        workMark = work;
    };
    run->renderer->ObservePasses(mark);
    for (auto _ : state) {
        wallMark = WallMs();
        workMark = ProcessCpuMs();
        run->game->Step(1.0f / 60.0f);
        mark("rest");
    }
    run->renderer->ObservePasses(nullptr);
    const auto frames = static_cast<double>(state.iterations());
    for (const auto& [pass, spent] : passes) {
        state.counters[pass + "_ms"] = spent.wall / frames;
        state.counters[pass + "_work"] = spent.work / frames;
    }
    ReportFrame(state, *run, rung);
    run->renderer->Shutdown();
}
BENCHMARK(BM_PassesOfARenderedFrame)
    ->Args({18, 0})
    ->Args({18, 2})
    ->Args({18, 4})
    ->Args({18, 5})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The frame at the rung the game's quality governor settles on here: from the best rung, the
// governor is fed each frame's interval as a 60 Hz display would show it (never less than
// 16.7 ms) until it has kept one rung for a while, and that rung is then timed like the others.
void BM_RenderedFrameAtTheSettledRung(benchmark::State& state) {
    engine::LogCapture quiet;
    auto run = StartRenderedLevel(state, static_cast<int>(state.range(0)), 0);
    if (!run) return;
    engine::QualityGovernor governor;
    const double start = WallMs();
    double last = start, changed = start;
    // Long enough for a step down every 1.5 s from the top.
    constexpr double kQuietMs = 8000.0, kLongestMs = 60000.0;
    while (last - changed < kQuietMs && last - start < kLongestMs) {
        run->game->Step(1.0f / 60.0f);
        glFinish();
        const double now = WallMs();
        if (governor.OnFrame(now, std::max(now - last, 1000.0 / 60.0))) {
            run->renderer->SetQuality(engine::RenderQuality::Rung(governor.rung()));
            changed = now;
        }
        last = now;
    }
    const double workBefore = ProcessCpuMs();
    for (auto _ : state) {
        run->game->Step(1.0f / 60.0f);
        glFinish();
    }
    state.counters["work_ms"] = (ProcessCpuMs() - workBefore) / static_cast<double>(state.iterations());
    state.counters["rung"] = governor.rung();
    ReportFrame(state, *run, governor.rung());
    run->renderer->Shutdown();
}
BENCHMARK(BM_RenderedFrameAtTheSettledRung)->Arg(18)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace
