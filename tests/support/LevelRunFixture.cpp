/*
 * Opens a level through the hub's target level and the Game scene, then flies it frame by frame
 * and measures the flight. FlyToTheEnd puts its bookkeeping in the condition it hands to
 * StepUntil, which runs before each step and once more when the time is up. OpenLevel has to come
 * first, since the flight needs the scene's LevelScripts object and its tracker.
 */
#include "tests/support/LevelRunFixture.h"

#include <algorithm>
#include <cstdio>

#include "fuel/FuelController.h"
#include "hub/MainManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "play/FlightLessonCourse.h"
#include "play/GameProgressTracker.h"

namespace testsupport {

std::string LevelOutcome::Describe() const {
    char line[160];
    std::snprintf(line, sizeof line, "%s, %d of %d delivered in %.1f s, %d lives, fuel %.2f",
                  completed ? "completed" : "not completed", delivered, deliveries,
                  static_cast<double>(seconds), lives, static_cast<double>(fuel));
    std::string text = line;
    if (lessonSeconds > 0.0f) {
        std::snprintf(line, sizeof line, ", after %.1f s of lessons", static_cast<double>(lessonSeconds));
        text += line;
    }
    return text;
}

void LevelRunTest::OpenLevel(int level, unsigned seed, const std::function<void()>& beforeLoad) {
    engine::PlayerPrefs::SetInt("TUTORIAL", 1);  // the tutorial's pause is a test of its own
    // Seeded before StartGame, so random numbers the start-up draws from the engine follow the
    // seed too.
    engine().SeedRandom(seed);
    StartGame();
    if (beforeLoad) beforeLoad();
    MainManager::Instance()->iTargetLevel = level;
    engine::SceneManager::LoadScene("Game");
    StepFrames(3);
    EXPECT_EQ(MainManager::Instance()->iCurrentLevel, level);
}

LevelOutcome LevelRunTest::FlyToTheEnd(const std::function<void()>& eachFrame,
                                       const std::function<bool()>& started, float maxSeconds) {
    LevelOutcome outcome;
    engine::GameObject* scripts = engine::GameObject::Find("LevelScripts");
    auto* tracker = scripts ? scripts->GetComponent<Vantor::GameProgressTracker>() : nullptr;
    if (!tracker) {
        ADD_FAILURE() << "no level is open";
        return outcome;
    }
    auto* fuel = engine::FindObjectOfType<Vantor::FuelController>();
    // A lesson is not the job: the level's time runs from the end of its course of rings.
    auto* course = engine::FindObjectOfType<Vantor::FlightLessonCourse>();
    float clock = 0.0f;
    outcome.ended = StepUntil(
        [&] {
            // The hands move first, so started() can already see what they did in this call.
            eachFrame();
            if (started() && course && !course->done())
                outcome.lessonSeconds += kFrame;
            else if (started())
                clock += kFrame;
            // Time and fuel are noted only while a delivery is outstanding, so they stand still
            // after the last one. If call 600 has the clock at 10.0 s and the step after it makes
            // the last delivery, call 601 leaves the result at 10.0 s.
            if (tracker->numPickupsCollected() < tracker->numPickupsTotal()) {
                outcome.seconds = clock;
                if (fuel) {
                    outcome.fuel = fuel->fuelAmount();
                    outcome.lowestFuel = std::min(outcome.lowestFuel, outcome.fuel);
                }
            }
            // The failure screen's offer of a revive ends the run too.
            return engine::GameObject::Find("WinPopup") != nullptr ||
                   engine::GameObject::Find("LevelFailMenu") != nullptr;
        },
        maxSeconds);
    // A failure screen also sets ended, so the Completed object decides; a timeout leaves both
    // false.
    outcome.completed = outcome.ended && engine::GameObject::Find("Completed") != nullptr;
    outcome.lives = tracker->life;
    outcome.delivered = tracker->numPickupsCollected();
    outcome.deliveries = tracker->numPickupsTotal();
    return outcome;
}

}  // namespace testsupport
