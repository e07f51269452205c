// What recording every run costs: the recorder's work per frame (alone, and as a share of a real
// flying frame), and the size of a five-minute run in the replay format for the ways a player
// steers (keys and mouse; a thumb on the touch stick with the phone's tilt sensor running).
//
//   build/release/bench/replay_bench
#include <benchmark/benchmark.h>

#include <random>

#include "bench/BenchGame.h"
#include "platform/input/InputDevice.h"
#include "platform/replay/InputRecorder.h"
#include "platform/replay/ReplayCodec.h"
#include "platform/ui/UISystem.h"

namespace {

constexpr int kFiveMinutes = 5 * 60 * 60;  // frames at 60 per second

// The recorder's own part of a frame, a finger on the screen and two keys held: the frame's
// entry at its start and the device snapshot after the input update.
void BM_RecorderPerFrame(benchmark::State& state) {
    engine::Engine engine(1);
    auto& device = engine.System<engine::InputDevice>();
    auto& recorder = engine.System<engine::InputRecorder>();
    device.SetKey(engine::KeyCode::W, true);
    device.SetKey(engine::KeyCode::D, true);
    device.BeginTouch(0, {100.0f, 100.0f});
    device.InputUpdate();
    recorder.Begin(engine::Replay{});
    long long frames = 0;
    for (auto _ : state) {
        recorder.BeginFrame(1.0f / 60.0f);
        recorder.InputUpdate();
        // A run is minutes long, not millions of frames: start over now and then.
        if (++frames % kFiveMinutes == 0) recorder.Begin(engine::Replay{});
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecorderPerFrame);

// A whole frame of the game in flight on level 1, with the run being recorded (as it always is
// from PLAY on) and with the recording dropped: the difference is what recording costs in play.
void BM_FlyingFrame(benchmark::State& state) {
    auto game = benchgame::StartedGame();
    benchgame::FlyLevel(*game, 1);
    auto& recorder = game->System<engine::InputRecorder>();
    const bool recording = state.range(0) != 0;
    if (!recording) recorder.Abandon();
    if (recording != recorder.recording()) {
        state.SkipWithError("the run is not being recorded after PLAY");
        return;
    }
    for (auto _ : state) game->Step(1.0f / 60.0f);
    state.SetLabel(recording ? "recording" : "not recording");
}
BENCHMARK(BM_FlyingFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Five minutes of keys and the mouse: frame times that jitter as a real clock's do, steering
// keys pressed and let go a few times a second, the mouse moved in strokes.
engine::Replay KeysAndMouseRun() {
    std::mt19937 random(42);
    std::uniform_real_distribution<float> jitter(-0.0008f, 0.0008f);
    std::uniform_int_distribution<int> coin(0, 99);
    engine::Replay run;
    engine::ReplayFrame frame;
    frame.screenWidth = 1280;
    frame.screenHeight = 720;
    const int keys[] = {static_cast<int>(engine::KeyCode::W),    static_cast<int>(engine::KeyCode::A),
                        static_cast<int>(engine::KeyCode::S),    static_cast<int>(engine::KeyCode::D),
                        static_cast<int>(engine::KeyCode::Q),    static_cast<int>(engine::KeyCode::E),
                        static_cast<int>(engine::KeyCode::Space)};
    for (int i = 0; i < kFiveMinutes; ++i) {
        frame.realDelta = 1.0f / 60.0f + jitter(random);
        for (int key : keys)
            if (coin(random) < 2) frame.input.SetKeyHeld(key, !frame.input.KeyHeld(key));
        const bool stroke = (i / 90) % 4 == 0;
        frame.input.pointerDelta = stroke ? engine::Vector2(static_cast<float>(coin(random) % 7 - 3),
                                                            static_cast<float>(coin(random) % 5 - 2))
                                          : engine::Vector2();
        frame.input.pointerPosition += frame.input.pointerDelta;
        run.frames.push_back(frame);
    }
    return run;
}

// Five minutes on a phone: a thumb on the stick that slides a pixel or two most frames and lifts
// now and then; with tilt steering on, the tilt sensor's reading changes every frame too (with it
// off, the readings steer nothing and are not kept).
engine::Replay TouchRun(bool tiltSteers) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> jitter(-0.0008f, 0.0008f);
    std::normal_distribution<float> tremor(0.0f, 0.004f);
    std::uniform_int_distribution<int> coin(0, 99);
    engine::Replay run;
    run.mobile = true;
    engine::ReplayFrame frame;
    frame.screenWidth = 844;
    frame.screenHeight = 390;
    engine::Vector3 tilt(0.0f, -0.7f, -0.7f);
    engine::Vector2 thumb(150.0f, 120.0f);
    bool down = false;
    for (int i = 0; i < kFiveMinutes; ++i) {
        frame.realDelta = 1.0f / 60.0f + jitter(random);
        frame.pointerEvents.clear();
        frame.input.touches.clear();
        if (!down && coin(random) < 5) {
            down = true;
            frame.pointerEvents.push_back({engine::UIPointerEvent::Kind::Down, 0, thumb});
            frame.input.touches.push_back({0, thumb, {}, engine::TouchPhase::Began});
        } else if (down && coin(random) < 1) {
            down = false;
            frame.pointerEvents.push_back({engine::UIPointerEvent::Kind::Up, 0, thumb});
            frame.input.touches.push_back({0, thumb, {}, engine::TouchPhase::Ended});
        } else if (down) {
            const engine::Vector2 move(static_cast<float>(coin(random) % 5 - 2),
                                       static_cast<float>(coin(random) % 5 - 2));
            thumb += move;
            if (move != engine::Vector2())
                frame.pointerEvents.push_back({engine::UIPointerEvent::Kind::Move, 0, thumb});
            frame.input.touches.push_back(
                {0, thumb, move,
                 move == engine::Vector2() ? engine::TouchPhase::Stationary : engine::TouchPhase::Moved});
        }
        tilt += engine::Vector3(tremor(random), tremor(random), tremor(random));
        if (tiltSteers) frame.input.acceleration = tilt;
        run.frames.push_back(frame);
    }
    return run;
}

void ReportSize(benchmark::State& state, const engine::Replay& run) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string file = engine::ReplayCodec::Encode(run);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["KB"] = static_cast<double>(bytes) / 1024.0;
    state.counters["bytes_per_frame"] = static_cast<double>(bytes) / kFiveMinutes;
}

void BM_FiveMinuteRunKeysAndMouse(benchmark::State& state) {
    ReportSize(state, KeysAndMouseRun());
}
BENCHMARK(BM_FiveMinuteRunKeysAndMouse)->Unit(benchmark::kMillisecond);

void BM_FiveMinuteRunTouchStick(benchmark::State& state) {
    ReportSize(state, TouchRun(false));
}
BENCHMARK(BM_FiveMinuteRunTouchStick)->Unit(benchmark::kMillisecond);

void BM_FiveMinuteRunTiltSteering(benchmark::State& state) {
    ReportSize(state, TouchRun(true));
}
BENCHMARK(BM_FiveMinuteRunTiltSteering)->Unit(benchmark::kMillisecond);

}  // namespace
