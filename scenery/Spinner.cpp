/*
 * Scales the rate by the frame time: 40 degrees per second turns 0.8 degrees in a 0.02 s frame.
 */
#include "scenery/Spinner.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void Spinner::Update() {
    transform().Rotate(axis, degreesPerSecond * engine::Time::deltaTime(), engine::Space::Self);
}
