// Records a run and checks one, as a program of its own, so a recording made by one build can
// be checked by another: the browser build's runs compiled to WebAssembly under node, the
// native ones here (scripts/check-replays-across.sh).
//
//   skyparcel_replay_tool --content DIR record LEVEL FILE   flies a scripted run, leaves it
//                                                           through the pause menu, writes FILE
//   skyparcel_replay_tool --content DIR verify FILE         flies FILE again; exit 0 when it
//                                                           ends as recorded
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/Boot.h"
#include "content/ReplayCheck.h"
#include "hub/MainManager.h"
#include "hub/PreferenceKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputDevice.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/replay/InputRecorder.h"
#include "platform/replay/ReplayCodec.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace {

// Drives the game without a person at it, either to write one recording or to judge one. Both
// modes share a setup in main: a throwaway folder for settings, then the content resolved, loaded
// and checked, then the preferences opened. Recording steps an engine through clicks and a fixed
// script of keys while the engine's InputRecorder listens, and encodes the run it leaves.
// Verifying decodes a file and hands it to CheckReplay. The exit status is 0 for success, 1 for a
// failed step or a run that ends differently, and 2 for bad arguments or an unreadable recording.
constexpr float kFrame = 1.0f / 60.0f;

int Usage() {
    std::fprintf(stderr,
                 "usage: skyparcel_replay_tool --content DIR record LEVEL FILE\n"
                 "       skyparcel_replay_tool --content DIR verify FILE\n");
    return 2;
}

struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skyparcel-replay-tool-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so it needs a mutable buffer. If it fails,
        // path stays empty, which main takes as a reason to stop.
        if (char* made = mkdtemp(pattern.data())) path = made;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

// A mouse click on a named button, as the window reports one: the pointer moves there, the
// button goes down and up.
bool ClickWithTheMouse(engine::Engine& game, const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    if (!object) return false;
    const auto corners = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre: (100, 40) and
    // (300, 100) give (200, 70).
    const engine::Vector2 at{0.5f * (corners[0].x + corners[2].x), 0.5f * (corners[0].y + corners[2].y)};
    auto& device = game.System<engine::InputDevice>();
    auto& ui = engine::UISystem::Current();
    device.SetPointer(at);
    ui.PointerMove(-1, at);
    device.SetMouseButton(0, true);
    ui.PointerDown(-1, at);
    // This step lets the game run a frame with the button down; without it press and release would
    // fall in the same frame. A successful click therefore costs two frames.
    game.Step(kFrame);
    device.SetMouseButton(0, false);
    ui.PointerUp(-1, at);
    game.Step(kFrame);
    return true;
}

int Record(engine::Engine& game, const content::GameData& data, int level, const std::string& file) {
    engine::PlayerPrefs::SetInt(std::string(prefkeys::kTutorialSeen), 1);
    content::StartGame(game, data);
    // The level counts from zero and has to be set before the scene that plays it is loaded.
    MainManager::Instance()->iTargetLevel = level;
    engine::SceneManager::LoadScene("Game");
    auto& recorder = game.System<engine::InputRecorder>();
    // The bound counts attempts, not frames: a pass that clicks takes three steps, one that finds
    // no button takes one. Recording having begun is the sign that PLAY took.
    for (int frame = 0; frame < 60 * 15 && !recorder.recording(); ++frame) {
        if (engine::GameObject::Find("PlayButton")) ClickWithTheMouse(game, "PlayButton");
        game.Step(kFrame);
    }
    if (!recorder.recording()) {
        std::fprintf(stderr, "PLAY could not be pressed on level %d\n", level);
        return 1;
    }
    // Eight seconds of a player's keys and mouse: climb, bank both ways, brake, a stroke of the
    // mouse; then the pause menu's way out.
    auto& device = game.System<engine::InputDevice>();
    // A key is down from frame `from` up to but not including `to`, so S is held on frames 10 to
    // 179 and overlaps D from 100. Each `to` must stay below the loop's 480, or the key would
    // still be held when the pause menu is clicked.
    const struct {
        int from, to;
        engine::KeyCode key;
    } script[] = {{10, 180, engine::KeyCode::S},
                  {100, 240, engine::KeyCode::D},
                  {240, 380, engine::KeyCode::A},
                  {280, 320, engine::KeyCode::Space},
                  {380, 470, engine::KeyCode::E}};
    for (int frame = 0; frame < 480; ++frame) {
        for (const auto& step : script) {
            if (frame == step.from) device.SetKey(step.key, true);
            if (frame == step.to) device.SetKey(step.key, false);
        }
        if (frame >= 200 && frame < 230) device.MovePointer({3.0f, -1.0f});
        // Frame times cycle through about 16.7, 17.2 and 17.7 ms, so the recording holds uneven
        // steps, and the 480 frames last about 8.24 seconds.
        game.Step(kFrame + 0.0005f * static_cast<float>(frame % 3));
    }
    if (!ClickWithTheMouse(game, "PauseButton")) {
        std::fprintf(stderr, "no pause button on level %d\n", level);
        return 1;
    }
    // Half a second of frames passes before the pause panel's button is looked up.
    game.StepFrames(30, kFrame);
    if (!ClickWithTheMouse(game, "Menu")) {
        std::fprintf(stderr, "no way to the menu from the pause panel on level %d\n", level);
        return 1;
    }
    game.StepFrames(5, kFrame);
    const auto& last = recorder.lastRun();
    if (recorder.recording() || !last) {
        std::fprintf(stderr, "the run did not end on leaving level %d\n", level);
        return 1;
    }
    std::string problem;
    if (!engine::ReplayCodec::WriteFile(file, *last, problem)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    std::printf("recorded %s: %s\n", file.c_str(),
                content::DescribeResult(last->level, last->result).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5 || std::string(argv[1]) != "--content") return Usage();
    const std::string contentDir = argv[2];
    const std::string mode = argv[3];
    if (!(mode == "record" && argc == 6) && !(mode == "verify" && argc == 5)) return Usage();

    ScratchFolder scratch;
    if (scratch.path.empty()) return 1;
    // Set before content and preferences are touched, so lookups through this variable land in the
    // scratch folder, not in the user's own configuration.
    setenv("XDG_CONFIG_HOME", (scratch.path / "config").c_str(), 1);
    std::string error;
    const auto root = content::ContentRoot::Resolve({contentDir, {}}, error);
    if (!root) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const content::GameData data = content::GameData::Load(*root);
    if (!content::CheckData(data, true, error)) {
        std::fprintf(stderr, "the shipped data fails its checks: %s\n", error.c_str());
        return 1;
    }
    engine::PlayerPrefs::Open((scratch.path / "prefs.txt").string());
    int status = 0;
    if (mode == "record") {
        char* end = nullptr;
        const long level = std::strtol(argv[4], &end, 10);
        // Trailing text such as "3x" is refused, and a number too large for long comes back as its
        // limit and fails the range test, so the later cast to int loses nothing.
        if (*end != '\0' || level < 0 || level > 1000) return Usage();
        // The engine belongs to this block, so it is destroyed before the preferences are closed
        // below.
        std::unique_ptr<engine::Engine> game = content::CreateEngine(7, data);
        status = Record(*game, data, static_cast<int>(level), argv[5]);
    } else {
        const auto replay = engine::ReplayCodec::ReadFile(argv[4], error);
        if (!replay) {
            std::fprintf(stderr, "%s\n", error.c_str());
            status = 2;
        } else {
            const content::ReplayCheck check = content::CheckReplay(data, *replay);
            std::printf("replay %s\n%s", argv[4], content::DescribeCheck(*replay, check).c_str());
            status = check.asRecorded ? 0 : 1;
        }
    }
    engine::PlayerPrefs::Close();
    return status;
}
