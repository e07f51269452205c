#include "play/RunRecorder.h"

#include <climits>

#include "flight/ControlsPrefs.h"
#include "fuel/PickupSphere.h"
#include "hub/GameVersion.h"
#include "hub/GameplayEvents.h"
#include "hub/MainManager.h"
#include "hub/Tags.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/replay/InputRecorder.h"
#include "platform/replay/PoseHash.h"
#include "platform/replay/RunStore.h"

namespace Vantor {

void RunRecorder::Awake() {
    // The recorder must see the frame that follows PLAY from its very start.
    engine::Engine::Current().System<engine::InputRecorder>();
    _awakeFrame = engine::Time::frameCount();
    _awakeTime = engine::Engine::Current().Clock().time;
}

long long RunRecorder::FramesOpen() const {
    return engine::Time::frameCount() - _awakeFrame;
}

void RunRecorder::OnEnable() {
    UIEvents::OnPlayEvent.Attach(this, &RunRecorder::HandlePlay);
    ControlsPrefs::OnTiltEnabledEvent.Attach(this, &RunRecorder::HandleTiltChoice);
    ControlsPrefs::OnTiltDisabledEvent.Attach(this, &RunRecorder::HandleTiltChoice);
}

void RunRecorder::OnDisable() {
    UIEvents::OnPlayEvent.Detach(this, &RunRecorder::HandlePlay);
    ControlsPrefs::OnTiltEnabledEvent.Detach(this, &RunRecorder::HandleTiltChoice);
    ControlsPrefs::OnTiltDisabledEvent.Detach(this, &RunRecorder::HandleTiltChoice);
}

// Tilt steering switched on or off in the pause menu's settings: its readings are kept from
// the next frame on, or no longer.
void RunRecorder::HandleTiltChoice() {
    if (auto* recorder = engine::Engine::Current().FindSystem<engine::InputRecorder>())
        recorder->recordTilt = ControlsPrefs::IsTiltEnabled();
}

// Leaving the level through the menu reloads the scene, which ends the run here.
void RunRecorder::OnDestroy() {
    if (!_running) return;
    Finish(engine::ReplayEnd::Left, MainManager::Instance()->iCurrentScore, 0, 0);
}

void RunRecorder::HandlePlay() {
    auto& recorder = engine::Engine::Current().System<engine::InputRecorder>();
    if (recorder.recording()) recorder.Abandon();
    engine::Replay start;
    start.gameVersion = std::string(kGameVersion);
    start.level = MainManager::Instance()->iCurrentLevel;
    start.mobile = engine::Engine::Current().isMobilePlatform;
    // Drawn from the generator as it stands, so every run of a session gets its own; a
    // recording flown again brings its own.
    const auto given = recorder.TakeNextSeed();
    start.seed = given ? *given : static_cast<std::uint32_t>(engine::Random::Range(0, INT_MAX));
    start.settings = SteeringSettings();
    start.present = PickupsPresent();
    start.framesBeforePlay = static_cast<std::uint32_t>(FramesOpen());
    start.secondsBeforePlay = static_cast<float>(engine::Engine::Current().Clock().time - _awakeTime);
    engine::Random::InitState(start.seed);
    recorder.recordTilt = ControlsPrefs::IsTiltEnabled();
    recorder.Begin(std::move(start));
    _running = true;
    _path.clear();
}

void RunRecorder::EndRun(bool completed, int score, int stars, int livesLeft) {
    Finish(completed ? engine::ReplayEnd::Completed : engine::ReplayEnd::Failed, score, stars, livesLeft);
}

void RunRecorder::Finish(engine::ReplayEnd end, int score, int stars, int livesLeft) {
    if (!_running) return;
    _running = false;
    auto* recorder = engine::Engine::Current().FindSystem<engine::InputRecorder>();
    if (!recorder || !recorder->recording()) return;
    engine::ReplayResult result;
    result.end = end;
    result.score = score;
    result.stars = stars;
    result.livesLeft = livesLeft;
    result.seconds = recorder->gameSeconds();
    result.poseHash = AeroplaneHash();
    const engine::Replay& run = recorder->Finish(result);
    std::vector<engine::PathSample> path = std::move(_path);
    _path.clear();
    // A recording flown again is no new run of the player's; and with no saved progress open
    // (a game shutting down) there is nowhere to keep one.
    if (recorder->flyingBack || !engine::PlayerPrefs::IsOpen()) return;
    const engine::RunStore store(engine::RunStore::FolderBeside(engine::PlayerPrefs::Store().Path()));
    std::string problem;
    if (!store.KeepLast(run, problem)) engine::Log::Warning("replay: the last run was not kept: " + problem);
    if (!store.OfferBest({run, std::move(path)}, problem) && !problem.empty())
        engine::Log::Warning("replay: the best run was not kept: " + problem);
}

void RunRecorder::LateUpdate() {
    if (!_running) return;
    auto* recorder = engine::Engine::Current().FindSystem<engine::InputRecorder>();
    engine::GameObject* aeroplane = engine::GameObject::FindWithTag(Tags::Player);
    if (!recorder || !aeroplane) return;
    // Every other frame is close enough for a ghost, which flies between the samples.
    if (!_path.empty() && (recorder->framesRecorded() % 2) != 0) return;
    _path.push_back(
        {recorder->gameSeconds(), aeroplane->transform().position(), aeroplane->transform().rotation()});
}

std::uint64_t RunRecorder::AeroplaneHash() {
    engine::GameObject* aeroplane = engine::GameObject::FindWithTag(Tags::Player);
    return aeroplane ? engine::HashPoses(aeroplane->transform()) : 0;
}

std::vector<bool> RunRecorder::PickupsPresent() const {
    std::vector<bool> present;
    for (const PickupSphere* pickup : gameObject().GetComponentsInChildren<PickupSphere>(true))
        present.push_back(pickup->gameObject().activeSelf());
    return present;
}

void RunRecorder::SetPickupsPresent(const std::vector<bool>& present) {
    const auto pickups = gameObject().GetComponentsInChildren<PickupSphere>(true);
    for (size_t i = 0; i < pickups.size() && i < present.size(); ++i)
        pickups[i]->gameObject().SetActive(present[i]);
}

std::vector<std::pair<std::string, int>> RunRecorder::SteeringSettings() {
    return {{ControlsPrefs::PREF_KEY_ROLL_ENABLED, ControlsPrefs::IsRollEnabled() ? 1 : 0},
            {ControlsPrefs::PREF_KEY_MOUSE_ENABLED, ControlsPrefs::IsMouseEnabled() ? 1 : 0},
            {ControlsPrefs::PREF_KEY_TILT_ENABLED, ControlsPrefs::IsTiltEnabled() ? 1 : 0},
            {ControlsPrefs::PREF_KEY_INVERSE_PITCH, ControlsPrefs::IsInversePitch() ? 1 : 0},
            {ControlsPrefs::PREF_KEY_TILT_SENSITIVITY, ControlsPrefs::TiltSensitivity()}};
}

void RunRecorder::ApplySteeringSettings(const std::vector<std::pair<std::string, int>>& settings) {
    for (const auto& [key, value] : settings) {
        // Only the keys this game steers by: a file cannot write anything else into the store.
        for (const auto& known : SteeringSettings())
            if (known.first == key) engine::PlayerPrefs::SetInt(key, value);
    }
    ControlsPrefs::ForgetForNewRun();
}

}  // namespace Vantor
