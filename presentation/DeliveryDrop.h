#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Vantor {

// The picture of a delivery: when the drop zone it watches leaves the level (delivered), a
// parcel falls from the aeroplane into the zone and lands with a burst and a sound. It sits
// beside the destination, not under it, so it plays on after the destination has gone. It
// runs on scaled time, so a pause holds the parcel in the air.
class DeliveryDrop : public engine::Component {
public:
    engine::Ref<engine::GameObject> destination;   // watched: switched off when delivered
    engine::Ref<engine::Transform> dropFrom;       // the aeroplane
    engine::Ref<engine::Transform> parcel;         // the falling model, hidden between drops
    engine::Ref<engine::ParticleSystem> burst;     // at the landing point; optional
    engine::Ref<engine::AudioSource> audioSource;  // optional
    std::shared_ptr<engine::AudioClip> landSound;
    engine::Vector3 landingPoint;  // world position the parcel falls to
    float fallSeconds = 0.7f;

    bool dropping() const { return _falling; }

    void OnEnable() override;
    void Update() override;

private:
    void Land();

    bool _destinationWasActive = false;
    bool _falling = false;
    float _elapsed = 0.0f;
    engine::Vector3 _from;
};

}  // namespace Vantor
