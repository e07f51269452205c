#pragma once

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/TiltInput.h"

namespace Vantor {

// Makes whatever attitude the player holds the device in read as neutral tilt: it measures
// the tilt a while after play is pressed and again on every resume, and moves the tilt
// source's centre there. Only while tilt steering is chosen.
class TiltInputCalibration : public engine::Component {
public:
    engine::Ref<engine::TiltInput> calibrationTarget;
    engine::Ref<engine::GameObject> calibrationPopup;  // may be empty
    float delayAfterStartPlay = 8.0f;

    virtual void CalibrateDelayed();
    virtual void Calibrate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CalibrationRoutine(float delay);
};

}  // namespace Vantor
