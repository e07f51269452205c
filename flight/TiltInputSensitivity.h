#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/TiltInput.h"

namespace Vantor {

// Keeps the tilt source's full-bank angle at the player's chosen tilt sensitivity, following
// a change on the controls panel at once.
class TiltInputSensitivity : public engine::Component {
public:
    engine::Ref<engine::TiltInput> target;

protected:
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
};

}  // namespace Vantor
