#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/EffectRenderer.h"

namespace engine {

// An emitter of short-lived points. It runs on scaled time in the late step, so a paused game
// freezes its particles; the renderer draws the live particles as camera-facing quads.
class ParticleSystem : public EffectRenderer {
public:
    struct Burst {
        float time = 0.0f;  // seconds into each cycle
        int count = 1;
    };
    struct Particle {
        Vector3 position;  // world space
        Vector3 velocity;
        float size = 1.0f;
        Color color;
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    // Length of one emission cycle in seconds; a looping system starts a new cycle at its end.
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;  // plays whenever the system becomes enabled
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    float gravityModifier = 0.0f;
    float simulationSpeed = 1.0f;
    int maxParticles = 1000;
    float emissionRate = 10.0f;  // particles per second over each cycle
    std::vector<Burst> bursts;
    uint32_t randomSeed = 0;  // own stream, so effects never shift the game's random numbers

    // Starts emitting from the beginning of a cycle (this system and, by default, its children);
    // systems that are disabled or on inactive objects ignore it.
    void Play(bool withChildren = true);
    // Stops emitting; particles already out live on until their lifetime ends.
    void Stop(bool withChildren = true);
    // Removes every live particle.
    void Clear(bool withChildren = true);
    // True while emitting or while any particle lives (in this system or, by default, its children).
    bool IsAlive(bool withChildren = true) const;

    // Playing from Play until it stopped and its last particle died.
    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    // Seconds into the current cycle.
    float time() const { return _time; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }

    // Advances by seconds of simulation time (already scaled); the late step calls it each frame.
    void Simulate(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    EffectShape shape() const override { return EffectShape::Disc; }
    int AppendGeometry(const EffectView& view, std::vector<EffectVertex>& out) const override;

private:
    std::vector<ParticleSystem*> ChildSystems() const;
    void Emit(int count);
    void EmitDuring(float from, float to);

    std::vector<Particle> _particles;
    std::mt19937 _random{0};
    bool _playing = false;
    bool _emitting = false;
    float _time = 0.0f;
    float _emitCarry = 0.0f;
};

}  // namespace engine
