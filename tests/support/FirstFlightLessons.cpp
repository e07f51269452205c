/*
 * Puts an autopilot on the aeroplane and steps the engine at 60 frames a second until the course
 * reports done or the time runs out.
 */
#include "tests/support/FirstFlightLessons.h"

#include "content/Autopilot.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "play/FlightLessonCourse.h"

namespace testsupport {

bool FlyTheLessons(engine::Engine& engine, float maxSeconds) {
    auto* course = engine.FindObjectOfType<Vantor::FlightLessonCourse>();
    if (!course || course->done()) return true;
    engine::GameObject* aeroplane = engine::GameObject::Find("Aeroplane");
    if (!aeroplane) return false;
    auto* pilot = aeroplane->AddComponent<content::Autopilot>();
    constexpr float kFrame = 1.0f / 60.0f;
    for (float t = 0.0f; t < maxSeconds && !course->done(); t += kFrame) engine.Step(kFrame);
    // Reached after a timeout too, so the autopilot is switched off whatever the result.
    pilot->SetEnabled(false);
    return course->done();
}

}  // namespace testsupport
