#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AeroplaneController;

namespace engine {
class AudioSource;
}

namespace Vantor {

// The engine's hum: a looping note on its own source whose pitch rises with the throttle and
// the airspeed and whose loudness follows the throttle. It falls silent while time stands
// still (pause, the failure screen, an ad), as the aeroplane does.
class EngineNote : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;
    engine::Ref<AeroplaneController> aeroplane;

    float idlePitch = 0.75f;
    float throttlePitch = 0.45f;  // added at full throttle
    float speedPitch = 0.35f;     // added at the aeroplane's top speed
    float idleVolume = 0.12f;
    float throttleVolume = 0.23f;  // added at full throttle
    // How quickly pitch and volume follow, per second: smooth, not sluggish.
    float response = 4.0f;

    float pitch() const { return _pitch; }
    float volume() const { return _volume; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    float _pitch = 0.0f;
    float _volume = 0.0f;
};

}  // namespace Vantor
