#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

#include "platform/replay/Replay.h"
#include "platform/replay/RunStore.h"

namespace Vantor {

class GameProgressTracker;

// Sits on a level's root and records each run of it, from the press of PLAY to the end popup
// (completed or failed) or to leaving the level: the level, a fresh seed the random generator
// takes at PLAY, the steering settings and which pickups the level holds, with the engine's
// recorder adding every frame. A finished run becomes the engine's last run.
class RunRecorder : public engine::Component {
public:
    // The end popup opens: `completed` or failed.
    void EndRun(bool completed, int score, int stars, int livesLeft);
    // The pickups of this level, in the level's order, as a recording keeps them.
    std::vector<bool> PickupsPresent() const;
    // Makes the level hold the recorded pickups (before PLAY, when a recording is flown again).
    void SetPickupsPresent(const std::vector<bool>& present);

    // The steering settings in force, as a recording keeps them, and setting them from one.
    static std::vector<std::pair<std::string, int>> SteeringSettings();
    // Writes them to the preference store, for the next use of the controls.
    static void ApplySteeringSettings(const std::vector<std::pair<std::string, int>>& settings);
    // The pose hash of a flight's end: the aeroplane and everything on it.
    static std::uint64_t AeroplaneHash();

    // Frames since the level opened.
    long long FramesOpen() const;
    void Awake() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HandlePlay();
    void HandleTiltChoice();
    void Finish(engine::ReplayEnd end, int score, int stars, int livesLeft);

    bool _running = false;
    std::vector<engine::PathSample> _path;
    long long _awakeFrame = 0;
    double _awakeTime = 0.0;
};

}  // namespace Vantor
