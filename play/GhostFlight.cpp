/*
 * Replays a level's stored best run as a ghost alongside the current flight. Start loads the best
 * path and builds the ghost hidden, the play event shows it, and LateUpdate poses it through
 * PoseAt from the recorder's game time until the path runs out. When Start leaves `_ghost` empty,
 * the later steps do nothing.
 */
#include "play/GhostFlight.h"

#include "hub/GameplayEvents.h"
#include "hub/MainManager.h"
#include "hub/PreferenceKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/replay/InputRecorder.h"

namespace Vantor {

bool GhostFlight::Enabled() {
    return engine::PlayerPrefs::GetInt(std::string(prefkeys::kGhostEnabled), 1) != 0;
}

bool GhostFlight::PoseAt(const std::vector<engine::PathSample>& path, float seconds,
                         engine::Vector3& position, engine::Quaternion& rotation) {
    // Turning away times past the last sample also guarantees that the search below ends on a
    // valid index.
    if (path.empty() || seconds > path.back().seconds) return false;
    std::size_t after = 0;
    while (after < path.size() && path[after].seconds < seconds) ++after;
    // At or before the first sample there is no earlier one to blend from.
    if (after == 0) {
        position = path.front().position;
        rotation = path.front().rotation;
        return true;
    }
    const engine::PathSample& a = path[after - 1];
    const engine::PathSample& b = path[after];
    const float span = b.seconds - a.seconds;
    // With samples at 2.0 s and 2.5 s, asking for 2.1 s gives t = 0.1 / 0.5 = 0.2, a fifth of the
    // way from a to b.
    const float t = span > 0.0f ? (seconds - a.seconds) / span : 1.0f;
    position = engine::Vector3::Lerp(a.position, b.position, t);
    rotation = engine::Quaternion::Slerp(a.rotation, b.rotation, t);
    return true;
}

void GhostFlight::Start() {
    auto* recorder = engine::Engine::Current().FindSystem<engine::InputRecorder>();
    // A recording being watched or checked flies alone; so does a player who switched ghosts off.
    if ((recorder && recorder->flyingBack) || !Enabled() || !buildGhost || !engine::PlayerPrefs::IsOpen())
        return;
    const int level = MainManager::Instance()->iCurrentLevel;
    // The run folder is located from the preference file's path, so this needs the open
    // preferences checked above.
    const engine::RunStore store(engine::RunStore::FolderBeside(engine::PlayerPrefs::Store().Path()));
    auto best = store.Best(level);
    if (!best || best->path.empty()) return;
    _path = std::move(best->path);
    _ghost = buildGhost(&transform());
    if (_ghost) {
        // Posed while hidden, so it appears at the path's start even before LateUpdate first moves
        // it.
        _ghost->transform().SetPositionAndRotation(_path.front().position, _path.front().rotation);
        _ghost->SetActive(false);
    }
}

void GhostFlight::OnEnable() {
    UIEvents::OnPlayEvent.Attach(this, &GhostFlight::HandlePlay);
}

void GhostFlight::OnDisable() {
    UIEvents::OnPlayEvent.Detach(this, &GhostFlight::HandlePlay);
}

void GhostFlight::HandlePlay() {
    if (!_ghost) return;
    _flying = true;
    _ghost->SetActive(true);
}

void GhostFlight::LateUpdate() {
    if (!_flying || !_ghost) return;
    auto* recorder = engine::Engine::Current().FindSystem<engine::InputRecorder>();
    if (!recorder || !recorder->recording()) return;
    // On the run's own clock: the ghost waits while the game is paused and ends where its
    // run ended.
    engine::Vector3 position;
    engine::Quaternion rotation;
    if (!PoseAt(_path, recorder->gameSeconds(), position, rotation)) {
        _ghost->SetActive(false);
        _flying = false;
        return;
    }
    _ghost->transform().SetPositionAndRotation(position, rotation);
}

}  // namespace Vantor
