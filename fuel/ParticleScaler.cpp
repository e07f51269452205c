/*
 * Multiplies the effect's initial start size and speed by the ratio of the object's current world
 * scale length to its initial one.
 */
#include "fuel/ParticleScaler.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace Vantor {

void ParticleScaler::ApplyScale() {
    auto* effect = GetComponent<engine::ParticleSystem>();
    const float initial = initialWorldScale.magnitude();
    if (!effect || initial <= 0.0f) return;
    // Working from the initial values keeps repeated calls from compounding: a scale of (2, 2, 2)
    // against (1, 1, 1) gives 2 each time.
    const float factor = transform().lossyScale().magnitude() / initial;
    effect->startSize = factor * initialStartSize;
    effect->startSpeed = factor * initialStartSpeed;
}

}  // namespace Vantor
