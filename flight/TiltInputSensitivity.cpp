/*
 * Copies the full-tilt angle from ControlsPrefs into the tilt source.
 */
#include "flight/TiltInputSensitivity.h"

#include "flight/ControlsPrefs.h"

namespace Vantor {

void TiltInputSensitivity::Apply() {
    if (target) target->fullTiltAngle = ControlsPrefs::FullTiltAngle();
}

}  // namespace Vantor
