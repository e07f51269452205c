/*
 * Drives one repeatable flight and turns the resulting scene into text that can be compared
 * between builds. The flight boots the game, loads the level, gets past the start menu, then plays
 * a fixed table of key presses at a fixed frame length. The scene graph is then walked depth first
 * from each root, feeding either a compact hash or a readable dump. Both walks take their numbers
 * from one shared helper, so a differing hash can be traced in the dump. Two small functions keep
 * the hashes in a text file keyed by level.
 */
#include "tests/e2e/DeterminismFlight.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "content/Boot.h"
#include "hub/MainManager.h"
#include "hub/PreferenceKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/input/InputDevice.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/replay/PoseHash.h"
#include "platform/ui/UISystem.h"

namespace e2e {
namespace {

using engine::KeyCode;

constexpr float kFrame = 1.0f / 60.0f;

// Local values, so a moved parent changes its own entry and not those of its children.
std::array<float, 10> Pose(const engine::Transform& transform) {
    const engine::Vector3 p = transform.localPosition(), s = transform.localScale();
    const engine::Quaternion r = transform.localRotation();
    return {p.x, p.y, p.z, r.x, r.y, r.z, r.w, s.x, s.y, s.z};
}

// Names and child order feed the hash too, so renaming or reordering objects changes it even when
// nothing has moved.
void AddTree(const engine::Transform& transform, engine::PoseHasher& hash) {
    const std::string& name = transform.gameObject().name;
    hash.Add(name.data(), name.size());
    for (float v : Pose(transform)) hash.Add(v);
    for (int i = 0; i < transform.childCount(); ++i) AddTree(*transform.GetChild(i), hash);
}

void AddLines(const engine::Transform& transform, const std::string& parent, std::string& out) {
    const std::string path = parent + "/" + transform.gameObject().name;
    out += path;
    for (float v : Pose(transform)) {
        char text[32];
        // Negative zero compares equal to zero and is printed as plain zero, so the sign of a zero
        // never shows as a difference.
        std::snprintf(text, sizeof text, " %a", static_cast<double>(v == 0.0f ? 0.0f : v));
        out += text;
    }
    out += "\n";
    for (int i = 0; i < transform.childCount(); ++i) AddLines(*transform.GetChild(i), path, out);
}

// Ten seconds of a player's keys: climb, bank both ways, brake, yaw.
void FlyTheScript(engine::Engine& engine, Trace trace) {
    auto& device = engine.System<engine::InputDevice>();
    // A key is down from frame `from` up to but not including `to`: S is held for frames 30 to
    // 199. W's end, 600, lies past the last frame, so W is still held when the final hash is
    // taken.
    const struct {
        int from, to;
        KeyCode key;
    } script[] = {{30, 200, KeyCode::S},      {120, 260, KeyCode::D}, {260, 400, KeyCode::A},
                  {300, 340, KeyCode::Space}, {380, 480, KeyCode::E}, {450, 600, KeyCode::W}};
    for (int frame = 0; frame < 600; ++frame) {
        for (const auto& step : script) {
            if (frame == step.from) device.SetKey(step.key, true);
            if (frame == step.to) device.SetKey(step.key, false);
        }
        // Taken before the step, so "frame 0" shows the scene before any scripted frame has run.
        if (trace != Trace::Off && frame % 30 == 0) {
            std::printf("frame %d: %s\n", frame, PoseHash(engine).c_str());
            if (trace == Trace::Poses) std::printf("%s", PoseLines(engine).c_str());
        }
        engine.StepFrames(1, kFrame);
    }
}

// Presses PLAY as soon as the start menu lets it be pressed, at most `maxSeconds` of frames.
bool PressPlay(engine::Engine& engine, float maxSeconds) {
    const auto press = [] { return engine::UISystem::Current().ClickObjectNamed("PlayButton"); };
    for (float t = 0.0f; t < maxSeconds; t += kFrame) {
        if (press()) return true;
        engine.Step(kFrame);
    }
    // One last try, for a button that became pressable during the final step.
    return press();
}

}  // namespace

std::string FlyScriptedLevel(engine::Engine& engine, const content::GameData& data, int level, Trace trace,
                             std::string& problem) {
    engine::PlayerPrefs::SetInt(std::string(prefkeys::kTutorialSeen), 1);
    content::StartGame(engine, data);
    MainManager::Instance()->iTargetLevel = level;
    engine::SceneManager::LoadScene("Game");
    engine.StepFrames(3, kFrame);
    // Without this check a failed load would yield a plausible hash of the wrong level.
    if (MainManager::Instance()->iCurrentLevel != level) {
        problem = "level " + std::to_string(level) + " did not load (the game is on level " +
                  std::to_string(MainManager::Instance()->iCurrentLevel) + ")";
        return "";
    }
    // The aeroplane waits on its platform until the player presses play.
    if (!PressPlay(engine, 12.0f)) {
        problem = "PLAY could not be pressed on level " + std::to_string(level);
        return "";
    }
    FlyTheScript(engine, trace);
    return PoseHash(engine);
}

std::string PoseHash(engine::Engine& engine) {
    engine::PoseHasher hash;
    for (engine::Scene* scene : engine.LoadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects()) AddTree(root->transform(), hash);
    char text[17];
    // Zero padding keeps the width fixed, since hashes are compared as strings.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash.value()));
    return text;
}

std::string PoseLines(engine::Engine& engine) {
    std::string out;
    for (engine::Scene* scene : engine.LoadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects()) AddLines(root->transform(), "", out);
    return out;
}

std::map<int, std::string> ReadHashes(const std::filesystem::path& file) {
    // A repeated level keeps its last hash, and reading stops at the first malformed entry.
    std::map<int, std::string> hashes;
    std::ifstream in(file);
    int level;
    std::string hash;
    while (in >> level >> hash) hashes[level] = hash;
    return hashes;
}

bool WriteHashes(const std::filesystem::path& file, const std::map<int, std::string>& hashes) {
    // Opening truncates the file, so `hashes` must hold every level to keep, not just a changed
    // one.
    std::ofstream out(file);
    for (const auto& [level, hash] : hashes) out << level << " " << hash << "\n";
    // Flushing first lets a failed write show in the result.
    return static_cast<bool>(out.flush());
}

}  // namespace e2e
