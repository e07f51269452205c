#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Button.h"

namespace Vantor {

// Lets keys or named buttons click the on-screen button on this object, so everything wired
// to the button runs as for a tap.
class KeyButton : public engine::Component {
public:
    std::vector<std::string> axis;  // buttons of the virtual input service
    std::vector<engine::KeyCode> keys;

    engine::Button* button() const { return _button.get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    bool AnyPressedThisFrame() const;

    engine::Ref<engine::Button> _button;
};

}  // namespace Vantor
