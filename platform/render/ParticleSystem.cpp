/*
 * Simulates particles on the CPU and turns them into quads. LateUpdate feeds scaled frame time to
 * Simulate, which moves the live particles, drops the expired ones and then walks the emission
 * cycle, where EmitDuring works out how many are due and Emit creates them. Two flags carry the
 * state: _emitting says whether new particles come, while _playing stays set until emission has
 * ended and the list is empty. Calls made with withChildren fan out over ChildSystems and pass
 * false on, so the recursion ends there.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
}  // namespace

std::vector<ParticleSystem*> ParticleSystem::ChildSystems() const {
    std::vector<ParticleSystem*> found;
    // The search starts at the child objects, so this system is not in the list and callers handle
    // it themselves.
    for (const auto& child : gameObject().children()) {
        for (ParticleSystem* system : child->GetComponentsInChildren<ParticleSystem>())
            found.push_back(system);
    }
    return found;
}

void ParticleSystem::Play(bool withChildren) {
    // Only a running system simulates, so one that is switched off would stay alive for ever.
    if (isActiveAndEnabled()) {
        // Reseeding restarts the stream of directions, so each Play draws the same sequence for a
        // given seed.
        _random.seed(randomSeed);
        _playing = true;
        _emitting = true;
        _time = 0.0f;
        _emitCarry = 0.0f;
    }
    if (withChildren) {
        for (ParticleSystem* child : ChildSystems()) child->Play(false);
    }
}

void ParticleSystem::Stop(bool withChildren) {
    _emitting = false;
    // With particles still out, _playing stays set and Simulate clears it once the last one
    // expires.
    if (_particles.empty()) _playing = false;
    if (withChildren) {
        for (ParticleSystem* child : ChildSystems()) child->Stop(false);
    }
}

void ParticleSystem::Clear(bool withChildren) {
    _particles.clear();
    if (!_emitting) _playing = false;
    if (withChildren) {
        for (ParticleSystem* child : ChildSystems()) child->Clear(false);
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (_emitting || !_particles.empty()) return true;
    if (!withChildren) return false;
    const auto children = ChildSystems();
    return std::any_of(children.begin(), children.end(),
                       [](const ParticleSystem* c) { return c->IsAlive(false); });
}

void ParticleSystem::OnEnable() {
    EffectRenderer::OnEnable();
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    EffectRenderer::OnDisable();
    // A switched-off effect leaves nothing behind; switching it on again starts afresh.
    _particles.clear();
    _emitting = false;
    _playing = false;
}

void ParticleSystem::LateUpdate() {
    Simulate(Time::deltaTime() * simulationSpeed);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;

    const Vector3 gravity = Vector3::down() * (kGravity * gravityModifier);
    for (Particle& p : _particles) {
        p.age += seconds;
        // Velocity changes before position, so the move already uses the new speed: from rest with
        // gravityModifier 1, a 0.1 s step gives 0.981 down and a fall of 0.0981.
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    // Runs before emission, so expired particles make room under maxParticles for new ones.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (_emitting) {
        float remaining = seconds;
        // Without this floor, a looping system with a duration of 0 would take steps of no length
        // and never leave the loop.
        const float cycle = std::max(duration, 1e-4f);
        // Splits the step at cycle ends: 4.9 s into a 5 s cycle with 0.3 s to go, it emits for 4.9
        // to 5.0, wraps, then emits for 0 to 0.2.
        while (_emitting && remaining > 0.0f) {
            const float step = std::min(remaining, cycle - _time);
            EmitDuring(_time, _time + step);
            _time += step;
            remaining -= step;
            if (_time >= cycle) {
                if (loop) {
                    _time = 0.0f;
                } else {
                    _time = cycle;
                    _emitting = false;
                }
            }
        }
    }
    if (!_emitting && _particles.empty()) _playing = false;
}

void ParticleSystem::EmitDuring(float from, float to) {
    int count = 0;
    for (const Burst& burst : bursts) {
        // A burst at the very start of a cycle fires with the cycle's first step.
        const bool due =
            from == 0.0f ? burst.time >= 0.0f && burst.time < to : burst.time > from && burst.time <= to;
        if (due) count += std::max(0, burst.count);
    }
    // The fraction is carried over: at 10 per second, steps of 0.016 s add 0.16 each, so the
    // seventh reaches 1.12, emits one and keeps 0.12.
    _emitCarry += std::max(0.0f, emissionRate) * (to - from);
    const int continuous = static_cast<int>(_emitCarry);
    _emitCarry -= static_cast<float>(continuous);
    Emit(count + continuous);
}

void ParticleSystem::Emit(int count) {
    // Particles beyond the limit are dropped, not queued for later.
    const int room = std::max(0, maxParticles - particleCount());
    count = std::min(count, room);
    if (count <= 0) return;
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const Vector3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        // Directions spread evenly over the sphere around the emitter.
        Vector3 direction;
        // Points outside the unit ball are redrawn, as normalizing them would crowd directions
        // towards the cube's corners; points too near the centre give no usable direction.
        do {
            direction = {unit(_random), unit(_random), unit(_random)};
        } while (direction.sqrMagnitude() > 1.0f || direction.sqrMagnitude() < 1e-6f);
        Particle p;
        p.position = origin;
        p.velocity = direction.normalized() * startSpeed;
        p.size = startSize;
        p.color = startColor;
        p.lifetime = std::max(startLifetime, 1e-4f);
        _particles.push_back(p);
    }
}

int ParticleSystem::AppendGeometry(const EffectView& view, std::vector<EffectVertex>& out) const {
    for (const Particle& p : _particles) {
        const float life = std::max(p.lifetime, 1e-3f);
        // Squaring the age holds the fade back: at half its life a particle still has 0.75 of its
        // alpha.
        const float fade = 1.0f - std::pow(std::clamp(p.age / life, 0.0f, 1.0f), 2.0f);
        Color c = p.color;
        c.a *= fade;
        const Vector3 r = view.right * (p.size * 0.5f), u = view.up * (p.size * 0.5f);
        Push(out, p.position - r - u, c, 0.0f, 0.0f);
        Push(out, p.position + r - u, c, 1.0f, 0.0f);
        Push(out, p.position + r + u, c, 1.0f, 1.0f);
        Push(out, p.position - r - u, c, 0.0f, 0.0f);
        Push(out, p.position + r + u, c, 1.0f, 1.0f);
        Push(out, p.position - r + u, c, 0.0f, 1.0f);
    }
    // Counts quads, each of which took six vertices.
    return particleCount();
}

}  // namespace engine
