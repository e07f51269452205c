#pragma once

namespace engine {

// The clocks of one engine. Scaled time stops while the time scale is 0; real time runs on.
struct TimeState {
    float timeScale = 1.0f;
    float deltaTime = 0.0f;          // scaled, of the current frame
    float unscaledDeltaTime = 0.0f;  // real, clamped to maximumDeltaTime
    double time = 0.0;               // scaled seconds since start
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;  // unclamped real seconds
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double fixedTime = 0.0;
    double fixedAccumulator = 0.0;
    long long frameCount = 0;
    bool inFixedTimeStep = false;
};

// Process-wide view of the current engine's clocks, shaped like the familiar engine's.
class Time {
public:
    static float timeScale();
    static void SetTimeScale(float scale);
    // Inside a fixed step this is the fixed step length, as the physics code expects.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static float fixedTime();
    static long long frameCount();
    static bool inFixedTimeStep();
};

}  // namespace engine
