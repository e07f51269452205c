/*
 * Watches an object for the moment it goes inactive and then plays a falling parcel. Update
 * compares the destination's active state with the one noted a frame earlier, starts the fall on
 * the change from on to off and moves the parcel until Land hides it and sets off the burst and
 * the sound.
 */
#include "presentation/DeliveryDrop.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/Captions.h"

namespace Vantor {

using engine::Vector3;

void DeliveryDrop::OnEnable() {
    // Noting the present state means a destination already off at this point sets off no drop.
    _destinationWasActive = destination && destination->activeSelf();
    if (parcel && !_falling) parcel->gameObject().SetActive(false);
}

void DeliveryDrop::Update() {
    const bool active = destination && destination->activeSelf();
    if (_destinationWasActive && !active && !_falling) {
        _falling = true;
        _elapsed = 0.0f;
        _from = dropFrom ? dropFrom->position() : landingPoint + Vector3::up() * 5.0f;
        if (parcel) parcel->gameObject().SetActive(true);
    }
    _destinationWasActive = active;
    if (!_falling) return;

    _elapsed += engine::Time::deltaTime();
    // The floor on fallSeconds keeps a zero from dividing; the drop then lands almost at once.
    const float along = std::clamp(_elapsed / std::max(fallSeconds, 1e-3f), 0.0f, 1.0f);
    if (parcel) {
        // Thrown a little upwards, then falling ever faster into the zone, tumbling as it goes.
        Vector3 at = Vector3::Lerp(_from, landingPoint, along * along);
        // The added height is zero at both ends and peaks a third of the way: 4 * 1/3 * 4/9, about
        // 0.59.
        at.y += 4.0f * along * (1.0f - along) * (1.0f - along);
        parcel->SetPositionAndRotation(at, engine::Quaternion::Euler(along * 300.0f, along * 140.0f, 0.0f));
    }
    if (along >= 1.0f) Land();
}

void DeliveryDrop::Land() {
    _falling = false;
    if (parcel) parcel->gameObject().SetActive(false);
    if (burst) {
        burst->transform().SetPosition(landingPoint);
        burst->Play();
    }
    if (audioSource && landSound) {
        audioSource->PlayOneShot(landSound);
        Captions::Heard(landSound);
    }
}

}  // namespace Vantor
