#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Vantor {

// Switches scene objects on a set delay after each take-off.
class ActivateOnTakeOff : public engine::Component {
public:
    float delay = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> objectsToActivate;

    void OnTakeOff();
    void OnTakeOffCore();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vantor
