#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Vantor {

// Shows either the tilt or the touch steering elements, following the tilt preference as it
// changes and re-applying it whenever play is pressed.
class MobileInputUIActivator : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> tiltUIElements;
    std::vector<engine::Ref<engine::GameObject>> touchUIElements;

    void HandleTiltEnabled();
    void HandleTiltDisabled();
    void UpdateUI();

protected:
    void Start() override;
    void OnDisable() override;

private:
    static void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& elements, bool active);

    bool _isTiltUiMode = false;
};

}  // namespace Vantor
