/*
 * Plays a recording in the real game scene and gives the player a bar and keys to steer the
 * playback. A request only sets _pending; the next StepGame call sees it and hands the frame to
 * Frame, which builds a ReplayPilot and the bar. From then on Frame first reads the player's own
 * controls, then leaves, redraws a paused picture, holds an ended flight still or advances the
 * pilot. Pointer events reach the bar through _held, which the UI system fills while the hold
 * lasts. Leaving undoes all this in order and loads the menu.
 */
#include "content/ReplayTheatre.h"

#include <filesystem>

#include "content/ReplayPilot.h"
#include "content/UiBuilder.h"
#include "hub/MainManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputDevice.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/replay/InputRecorder.h"
#include "platform/replay/ReplayCodec.h"
#include "platform/replay/RunStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace content {
namespace {

// The bottom's middle: the HUD keeps the top and the corners, the aeroplane flies above it.
constexpr engine::Vector2 kBottom{0.5f, 0.0f};
// Above everything the game draws, the fade included.
constexpr int kBarSortingOrder = 1000;

// Each name serves three times: as the object's name, as what ReadControls finds it by and as what
// Press compares, so a rename must reach Press too. The speeds stand 8 apart: 170 + 64 = 234, and
// the next starts at 242.
const struct {
    const char* name;
    const char* label;
    float x;
    float width;
} kControls[] = {{"ReplaySpeed1", "1x", 170, 64},
                 {"ReplaySpeed2", "2x", 242, 64},
                 {"ReplaySpeed4", "4x", 314, 64},
                 {"ReplayPause", "PAUSE", 416, 120},
                 {"ReplayLeave", "LEAVE", 548, 120}};

// ReadControls pairs these with _keysBefore by index. P and Space have no case of their own there
// and fall to the default, so a key added here without a case would toggle the pause.
const engine::KeyCode kKeys[] = {engine::KeyCode::Alpha1, engine::KeyCode::Alpha2, engine::KeyCode::Alpha4,
                                 engine::KeyCode::P,      engine::KeyCode::Space,  engine::KeyCode::Escape};

// Takes corners 0 and 2 as the lowest and highest of an upright rectangle; a point on the edge
// counts as inside. A hidden object is never hit.
bool Inside(engine::GameObject& object, engine::Vector2 at) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect || !object.activeInHierarchy()) return false;
    const auto c = rect->GetWorldCorners();
    return at.x >= c[0].x && at.x <= c[2].x && at.y >= c[0].y && at.y <= c[2].y;
}

}  // namespace

// Decides once, while the button is being built, whether a best run is on disk. A file system
// error counts as no file, because the error code form of exists returns false instead of
// throwing.
void ReplayTheatre::AddWatchBestBadge(engine::GameObject& levelButton, int level) {
    if (!engine::PlayerPrefs::IsOpen()) return;
    const engine::RunStore store(engine::RunStore::FolderBeside(engine::PlayerPrefs::Store().Path()));
    std::error_code ignored;
    if (!std::filesystem::exists(store.BestFile(level), ignored)) return;
    // Read when pressed: the level select is built on every load of the game scene.
    MakeButton(
        "WatchBest", levelButton, UiRect::At({1.0f, 1.0f}, {10, 10}, {64, 30}), "WATCH",
        [level] {
            // The press comes long after the badge was built, so the engine and the preferences
            // are checked again. The lambda holds only the level number, nothing that could have
            // gone away since.
            if (!engine::Engine::HasCurrent() || !engine::PlayerPrefs::IsOpen()) return;
            const engine::RunStore kept(engine::RunStore::FolderBeside(engine::PlayerPrefs::Store().Path()));
            if (auto best = kept.Best(level))
                engine::Engine::Current().System<ReplayTheatre>().Watch(std::move(best->replay));
        })
        .gameObject()
        .GetComponentInChildren<engine::Text>()
        ->fontSize = 16;
}

ReplayTheatre::ReplayTheatre(engine::Engine& engine) : _engine(engine) {}

// Ends the pilot while the theatre's other members still exist, since its destructor gives back
// the devices and the player's settings.
ReplayTheatre::~ReplayTheatre() {
    _pilot.reset();
}

void ReplayTheatre::StepGame(engine::Engine& engine, float realSeconds) {
    if (auto* theatre = engine.FindSystem<ReplayTheatre>(); theatre && theatre->watching()) {
        theatre->Frame(realSeconds);
        return;
    }
    engine.Step(realSeconds);
}

// Only stores the recording, so a button's callback may call it in the middle of an engine step. A
// second call before the next frame replaces the first.
void ReplayTheatre::Watch(engine::Replay replay) {
    _pending = std::move(replay);
}

bool ReplayTheatre::WatchLastRun() {
    const auto* recorder = _engine.FindSystem<engine::InputRecorder>();
    if (!recorder || !recorder->lastRun()) return false;
    Watch(*recorder->lastRun());
    return true;
}

bool ReplayTheatre::OfferLastRun() const {
    const auto* recorder = _engine.FindSystem<engine::InputRecorder>();
    if (!recorder || !recorder->lastRun()) return false;
    const engine::Replay& run = *recorder->lastRun();
    // Levels count from 0 in the code and from 1 for the player: level 0 is offered as
    // "skyparcel-level-1.skyreplay".
    return engine::Application::OfferFile("skyparcel-level-" + std::to_string(run.level + 1) + ".skyreplay",
                                          engine::ReplayCodec::Encode(run));
}

// A failed flight counts as over too, so it shows ENDED and waits for the player to leave.
bool ReplayTheatre::flightOver() const {
    return _pilot &&
           (_pilot->phase() == ReplayPilot::Phase::Done || _pilot->phase() == ReplayPilot::Phase::Failed);
}

// Speeds other than 2 and 4 become 1: asking for 3 or 8 plays at 1x.
void ReplayTheatre::SetSpeed(int speed) {
    _speed = speed == 2 || speed == 4 ? speed : 1;
    ShowState();
}

void ReplayTheatre::SetPaused(bool paused) {
    _paused = paused;
    ShowState();
}

// Sets a flag for Frame to act on after the controls are read, so the pilot and the bar are not
// torn down while ReadControls still loops over them.
void ReplayTheatre::Leave() {
    _leaving = true;
}

// Needs _pending to hold a recording. Speed and pause start afresh for each one.
void ReplayTheatre::Begin() {
    _speed = 1;
    _paused = false;
    _pilot = std::make_unique<ReplayPilot>(_engine, std::move(*_pending));
    // An optional that was moved from still has a value; without the reset the next Frame would
    // begin again with an emptied recording.
    _pending.reset();
    _engine.System<engine::UISystem>().HoldPointersForPlayback(true, &_held);
    BuildBar();
}

void ReplayTheatre::BuildBar() {
    if (_bar) return;
    engine::GameObject& canvas = MakeCanvas("ReplayBar", nullptr, kBarSortingOrder);
    // The pilot reloads the game scene, which would otherwise take the bar with it.
    _engine.DontDestroyOnLoad(canvas);
    // Drawn only: the recording's own pointer events must reach the game's widgets beneath.
    engine::Image& back = MakeImage("ReplayBarBack", canvas, UiRect::At(kBottom, {0, 12}, {700, 64}),
                                    engine::Sprite::RoundedPanel, palette::kPanel);
    back.raycastTarget = false;
    _stateText = &MakeText("ReplayState", back.gameObject(), UiRect::At({0.0f, 0.5f}, {12, 0}, {110, 50}),
                           "REPLAY", 24);
    _stateText->raycastTarget = false;
    for (const auto& control : kControls) {
        engine::Button& button =
            MakeButton(control.name, back.gameObject(),
                       UiRect::At({0.0f, 0.5f}, {control.x, 0}, {control.width, 48}), control.label, {});
        // With an empty callback and no raycasts, the buttons never click by themselves;
        // ReadControls tests the player's releases against their rectangles instead.
        for (auto* graphic : button.gameObject().GetComponentsInChildren<engine::Graphic>(true))
            graphic->raycastTarget = false;
    }
    _bar = &canvas;
    ShowState();
}

// ENDED wins over PAUSED, and without a bar there is nothing to write to.
void ReplayTheatre::ShowState() {
    if (!_stateText) return;
    std::string state = _paused ? "PAUSED" : "REPLAY " + std::to_string(_speed) + "x";
    if (flightOver()) state = "ENDED";
    _stateText->text = state;
}

void ReplayTheatre::Press(const std::string& control) {
    if (control == "ReplaySpeed1") SetSpeed(1);
    if (control == "ReplaySpeed2") SetSpeed(2);
    if (control == "ReplaySpeed4") SetSpeed(4);
    if (control == "ReplayPause") SetPaused(!_paused);
    if (control == "ReplayLeave") Leave();
}

// The player's own presses: a click or tap released on a control of the bar, and the keys.
void ReplayTheatre::ReadControls() {
    for (const engine::UIPointerEvent& e : _held) {
        if (e.kind != engine::UIPointerEvent::Kind::Up || !_bar) continue;
        for (const auto& control : kControls) {
            engine::GameObject* button = engine::GameObject::Find(control.name);
            if (button && Inside(*button, e.position)) Press(control.name);
        }
    }
    // Emptied after reading, so that one release presses a control once.
    _held.clear();
    const auto& device = _engine.System<engine::InputDevice>();
    _keysBefore.resize(std::size(kKeys));
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        const bool down = device.LiveKey(kKeys[i]);
        // Acts only on the frame a key goes down: holding P for 30 frames toggles the pause once.
        if (down && !_keysBefore[i]) {
            switch (kKeys[i]) {
                case engine::KeyCode::Alpha1:
                    SetSpeed(1);
                    break;
                case engine::KeyCode::Alpha2:
                    SetSpeed(2);
                    break;
                case engine::KeyCode::Alpha4:
                    SetSpeed(4);
                    break;
                case engine::KeyCode::Escape:
                    Leave();
                    break;
                default:
                    SetPaused(!_paused);
                    break;
            }
        }
        _keysBefore[i] = down;
    }
}

void ReplayTheatre::Frame(float realSeconds) {
    if (_pending) {
        // Another recording asked for while one plays replaces it.
        _pilot.reset();
        Begin();
    }
    // Read before the pause is looked at, or a paused recording could never be resumed or left.
    ReadControls();
    if (_leaving) {
        _leaving = false;
        // The pilot goes first, so that the player's settings are back before the menu loads; then
        // the pointer is released. The bar survives scene loads and has to be destroyed by hand.
        _pilot.reset();
        _engine.System<engine::UISystem>().HoldPointersForPlayback(false);
        if (_bar) engine::Destroy(_bar.get());
        _bar = nullptr;
        _stateText = nullptr;
        // Set before the load: with -1 the Game scene comes up on the main menu instead of a
        // level.
        MainManager::Instance()->iTargetLevel = -1;
        engine::SceneManager::LoadScene("Game");
        _engine.Step(realSeconds);
        return;
    }
    if (_paused) {
        // Draws without stepping, so the game stands still while the bar stays visible.
        _engine.Redraw();
        return;
    }
    if (flightOver()) {
        // The recording's end popup stays up, as still as the flight left it.
        static const engine::DeviceFrame kStill;
        auto& device = _engine.System<engine::InputDevice>();
        // An empty device frame keeps the player's own keys from the game during this one step;
        // null hands the devices back right after it.
        device.PlayFrame(&kStill);
        _engine.Step(realSeconds);
        device.PlayFrame(nullptr);
        ShowState();
        return;
    }
    // The condition does the work: at 4x up to four frames pass per screen frame, fewer if the
    // flight ends among them. realSeconds only matters while the pilot is loading, as recorded
    // frames bring their own length.
    for (int i = 0; i < _speed && _pilot->StepFrame(realSeconds); ++i) {
    }
    ShowState();
}

}  // namespace content
