/*
 * Eases the audio source towards a pitch and a loudness worked out from throttle and airspeed.
 * Start sets the loop playing at zero volume; Update then moves the stored pitch and volume a step
 * each frame and copies them to the source.
 */
#include "flight/EngineNote.h"

#include <algorithm>
#include <cmath>

#include "flight/AeroplaneController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"

namespace Vantor {

void EngineNote::Start() {
    _pitch = idlePitch;
    _volume = 0.0f;
    if (!source) return;
    source->loop = true;
    source->volume = 0.0f;
    source->pitch = _pitch;
    if (!source->isPlaying()) source->Play();
}

void EngineNote::Update() {
    if (!source || !aeroplane) return;
    const float throttle = std::clamp(aeroplane->Throttle(), 0.0f, 1.0f);
    // The floor keeps the division below finite when the top speed is zero.
    const float maxSpeed = std::max(aeroplane->MaxSpeed(), 1e-3f);
    const float speed = std::clamp(aeroplane->ForwardSpeed() / maxSpeed, 0.0f, 1.0f);
    const float running = std::clamp(engine::Time::timeScale(), 0.0f, 1.0f);

    const float wantPitch = idlePitch + throttlePitch * throttle + speedPitch * speed;
    // With the default settings, half throttle at half the top speed aims for pitch 0.75 + 0.225 +
    // 0.175 = 1.15 and, in running time, volume 0.12 + 0.115 = 0.235.
    const float wantVolume = (idleVolume + throttleVolume * throttle) * running;
    // Real time, so the note also settles while the game is stopped.
    const float follow = 1.0f - std::exp(-response * engine::Time::unscaledDeltaTime());
    _pitch += (wantPitch - _pitch) * follow;
    // Stopped time cuts the sound at once, while the return eases up from zero.
    _volume = running == 0.0f ? 0.0f : _volume + (wantVolume - _volume) * follow;
    source->pitch = _pitch;
    source->volume = _volume;
}

void EngineNote::OnDisable() {
    if (source) source->volume = 0.0f;
}

}  // namespace Vantor
