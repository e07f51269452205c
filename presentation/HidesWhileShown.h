#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Vantor {

// A popup that stands alone: while it shows, the objects listed (the flight HUD, say) are
// switched off, and those it switched off come back when it goes.
class HidesWhileShown : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> hidden;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Ref<engine::GameObject>> _switchedOff;
};

}  // namespace Vantor
