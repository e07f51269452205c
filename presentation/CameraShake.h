#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace Vantor {

// A short jolt of the camera it sits on: an offset that wobbles and dies away. Whatever places
// the camera adds Offset() after it has placed the view, so the shake never builds up in the
// camera's own smoothing. It runs on scaled time: a paused game holds the picture still.
// The wobble is a sum of fixed sines, not random numbers, so it never shifts the game's draws.
// A player who asked for reduced motion gets no shake at all.
class CameraShake : public engine::Component {
public:
    float frequency = 14.0f;    // wobbles per second
    float maxAmplitude = 0.8f;  // metres: shakes on top of each other never throw the view further

    // Starts a shake of the given size in metres that dies away over the given seconds; a
    // stronger or longer shake arriving during one takes over, a weaker one is absorbed.
    void Shake(float amplitude, float seconds);
    bool shaking() const { return _elapsed < _duration; }
    // Where the shake puts the camera now, in the camera's own axes (x right, y up).
    engine::Vector3 Offset() const { return _offset; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ReadOptions();

    bool _still = false;  // reduced motion
    float _amplitude = 0.0f;
    float _duration = 0.0f;
    float _elapsed = 0.0f;
    engine::Vector3 _offset;
};

}  // namespace Vantor
