#pragma once

#include <functional>
#include <string>

#include "tests/support/EngineFixture.h"

namespace testsupport {

// How a flight through a whole level ended.
struct LevelOutcome {
    bool ended = false;      // the end popup or the failure screen opened
    bool completed = false;  // ... as a completed level
    int lives = 0;
    int delivered = 0;
    int deliveries = 0;
    float seconds = 0.0f;  // from PLAY (or the start, or the end of a lesson course) to the last delivery
    float lessonSeconds = 0.0f;  // flying a first flight's course of rings, before the deliveries
    float fuel = 0.0f;           // left at the last delivery, as a share of a full tank
    float lowestFuel = 1.0f;     // the least there was in the tank on the way
    std::string Describe() const;
};

// A shipped level opened the way the end popup's buttons open it, then flown to its end.
class LevelRunTest : public EngineTest {
protected:
    // Starts the game and opens the level, with the world's random numbers seeded; beforeLoad
    // runs between the start-up and the scene's load (to be a phone, say).
    void OpenLevel(int level, unsigned seed, const std::function<void()>& beforeLoad = {});
    // Steps frames until the level ends or maxSeconds have passed; eachFrame runs before every
    // frame (a pilot's hands), and the clock runs once started() holds.
    LevelOutcome FlyToTheEnd(const std::function<void()>& eachFrame, const std::function<bool()>& started,
                             float maxSeconds = 900.0f);
};

}  // namespace testsupport
