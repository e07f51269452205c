/*
 * Each update flattens the direction to the target and slerps the current rotation toward it.
 */
#include "scenery/RotateMe.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

using engine::Quaternion;
using engine::Vector3;

void RotateMe::Update() {
    if (!target) return;
    Vector3 toTarget = target->position() - transform().position();
    // Dropping the height difference keeps the object from tilting toward a higher or lower
    // target.
    toTarget.y = 0.0f;
    const Quaternion look = Quaternion::LookRotation(toTarget, Vector3::up());
    // At rotateSpeed 2, a 0.02 s frame covers 4% of the remaining turn.
    transform().SetRotation(
        Quaternion::Slerp(transform().rotation(), look, engine::Time::deltaTime() * rotateSpeed));
}
