#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/DeviceFrame.h"
#include "platform/ui/UIPointerEvent.h"

namespace engine {

// How a recorded run ended.
enum class ReplayEnd : std::uint8_t { Completed = 1, Failed = 2, Left = 3 };

// "completed", "failed" or "left", for the checks' and the watchers' words.
inline const char* ReplayEndName(ReplayEnd end) {
    switch (end) {
        case ReplayEnd::Completed:
            return "completed";
        case ReplayEnd::Failed:
            return "failed";
        case ReplayEnd::Left:
            return "left";
    }
    return "?";
}

// One frame of a run: the real seconds the frame was given, the screen it was drawn on, the
// pointer events the interface was given before it and what the devices said in it.
struct ReplayFrame {
    float realDelta = 0.0f;
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<UIPointerEvent> pointerEvents;
    DeviceFrame input;
    bool operator==(const ReplayFrame&) const = default;
};

// What the run came to, as the recording game saw it; a check flies the frames again and
// compares.
struct ReplayResult {
    ReplayEnd end = ReplayEnd::Left;
    int score = 0;
    int stars = 0;
    int livesLeft = 0;
    float seconds = 0.0f;  // of game time from PLAY to the end
    std::uint64_t poseHash = 0;
    bool operator==(const ReplayResult&) const = default;
};

// A whole run from the frame in which PLAY was pressed to its end: with the level, the seed,
// the settings that steer and the state of the clock it started in, nothing else is needed to
// fly it again.
struct Replay {
    std::string gameVersion;
    int level = 0;
    bool mobile = false;     // the phone and tablet controls were in force
    std::uint32_t seed = 0;  // the random generator is seeded with it at PLAY
    // The part of the fixed-step clock that decides in which frames physics steps, when the
    // first frame began.
    double fixedAccumulator = 0.0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    // Frames and game seconds between the level's opening and PLAY, and what the devices said
    // in the last frame before the run: a key held into the run is no new press in its first
    // frame, and the named axes have already moved toward it.
    std::uint32_t framesBeforePlay = 0;
    float secondsBeforePlay = 0.0f;
    DeviceFrame inputBeforePlay;
    // The preferences that change how input steers, by key.
    std::vector<std::pair<std::string, int>> settings;
    // Which of the level's optional things (the pickups, in the level's order) were there.
    std::vector<bool> present;
    std::vector<ReplayFrame> frames;
    ReplayResult result;

    bool operator==(const Replay&) const = default;
};

}  // namespace engine
