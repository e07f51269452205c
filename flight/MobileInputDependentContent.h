#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Vantor {

// Shows interface content only in the input configuration it belongs to: the standalone
// controls panel on standalone builds, the touch and tilt panels on mobile ones.
class MobileInputDependentContent : public engine::Component {
public:
    enum class InputMode { StandaloneInput = 0, MobileInput = 1 };

    InputMode _inputMode = InputMode::StandaloneInput;
    std::vector<engine::Ref<engine::GameObject>> _content;
    std::vector<engine::Ref<engine::Component>> _behaviours;
    bool _childrenOfThisObject = false;

protected:
    void OnEnable() override;

private:
    void EnableContent(bool enabled);
};

}  // namespace Vantor
