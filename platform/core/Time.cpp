/*
 * Reads and sets the clocks of whichever engine is current, looked up anew on each call, so
 * nothing is cached here. During a fixed step, deltaTime and time answer from the fixed clock
 * instead of the frame clock.
 */
#include "platform/core/Time.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace engine {
namespace {
TimeState& Clock() {
    return Engine::Current().Clock();
}
}  // namespace

float Time::timeScale() {
    return Clock().timeScale;
}
// A negative scale becomes 0, so scaled time can stop but not run backwards.
void Time::SetTimeScale(float scale) {
    Clock().timeScale = std::max(0.0f, scale);
}
float Time::deltaTime() {
    return Clock().inFixedTimeStep ? Clock().fixedDeltaTime : Clock().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Clock().unscaledDeltaTime;
}
// The clock adds up in double; only the returned copy is narrowed to float.
float Time::time() {
    return static_cast<float>(Clock().inFixedTimeStep ? Clock().fixedTime : Clock().time);
}
float Time::unscaledTime() {
    return static_cast<float>(Clock().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Clock().realtimeSinceStartup);
}
float Time::fixedDeltaTime() {
    return Clock().fixedDeltaTime;
}
// The floor keeps the step above zero: 0 or -1 is stored as 0.0001.
void Time::SetFixedDeltaTime(float seconds) {
    Clock().fixedDeltaTime = std::max(0.0001f, seconds);
}
float Time::maximumDeltaTime() {
    return Clock().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    Clock().maximumDeltaTime = std::max(0.0001f, seconds);
}
float Time::fixedTime() {
    return static_cast<float>(Clock().fixedTime);
}
long long Time::frameCount() {
    return Clock().frameCount;
}
bool Time::inFixedTimeStep() {
    return Clock().inFixedTimeStep;
}

}  // namespace engine
