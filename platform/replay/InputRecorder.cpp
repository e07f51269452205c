/*
 * Collects one Replay at a time from the engine's frame callbacks. The UI system puts pointer
 * events into _pending, BeginFrame moves them into a new frame entry, and InputUpdate completes
 * that entry with the device state. Begin and Finish bracket a run; while none is recorded, the
 * callbacks only keep the latest device snapshot and drop the events.
 */
#include "platform/replay/InputRecorder.h"

#include "platform/input/InputDevice.h"
#include "platform/ui/UISystem.h"

namespace engine {

InputRecorder::InputRecorder(Engine& engine) : _engine(engine) {
    _engine.System<UISystem>().SetPointerTap(&_pending);
}

InputRecorder::~InputRecorder() {
    if (UISystem* ui = _engine.FindSystem<UISystem>()) ui->SetPointerTap(nullptr);
}

void InputRecorder::BeginFrame(float realDeltaSeconds) {
    if (!_recording) {
        _pending.clear();
        return;
    }
    if (_replay.frames.empty()) {
        const TimeState& clock = _engine.Clock();
        _replay.fixedAccumulator = clock.fixedAccumulator;
        _replay.fixedDeltaTime = clock.fixedDeltaTime;
        _replay.maximumDeltaTime = clock.maximumDeltaTime;
        _replay.timeScale = clock.timeScale;
    }
    ReplayFrame& frame = _replay.frames.emplace_back();
    frame.realDelta = realDeltaSeconds;
    if (const UISystem* ui = _engine.FindSystem<UISystem>()) {
        frame.screenWidth = ui->screenWidth();
        frame.screenHeight = ui->screenHeight();
    }
    frame.pointerEvents.swap(_pending);
    _pending.clear();
    _frameOpen = true;
}

void InputRecorder::InputUpdate() {
    if (!_recording) {
        if (const InputDevice* device = _engine.FindSystem<InputDevice>())
            _lastSnapshot = device->CurrentFrame();
        return;
    }
    // Begin leaves _frameOpen false, so if it is called in mid-frame, the rest of that frame adds
    // neither time nor input.
    if (!_frameOpen) return;
    _frameOpen = false;
    if (!_recording || _replay.frames.empty()) return;
    _gameSeconds += _engine.Clock().deltaTime;
    if (const InputDevice* device = _engine.FindSystem<InputDevice>()) {
        DeviceFrame& input = _replay.frames.back().input;
        input = device->CurrentFrame();
        if (!recordTilt) input.acceleration = Vector3();
    }
}

void InputRecorder::Begin(Replay start) {
    _replay = std::move(start);
    // Has to come after the move, which would overwrite it.
    _replay.inputBeforePlay = _lastSnapshot;
    if (!recordTilt) _replay.inputBeforePlay.acceleration = Vector3();
    _replay.frames.clear();
    // Room for 3600 frames, a minute at 60 per second; longer runs just grow.
    _replay.frames.reserve(size_t{60} * 60);
    // What reached the interface before the press that began the run belongs to no frame of it.
    _pending.clear();
    _recording = true;
    _frameOpen = false;
    _gameSeconds = 0.0;
}

// The returned run lives in _last, and the next Finish or SetLastRun replaces it.
const Replay& InputRecorder::Finish(const ReplayResult& result) {
    _recording = false;
    _frameOpen = false;
    _replay.result = result;
    _last = std::move(_replay);
    _replay = Replay{};
    return *_last;
}

}  // namespace engine
