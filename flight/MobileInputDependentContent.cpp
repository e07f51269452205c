#include "flight/MobileInputDependentContent.h"

#include "platform/core/Transform.h"
#include "platform/input/VirtualInput.h"

namespace Vantor {

void MobileInputDependentContent::OnEnable() {
    // Desktop builds use the standalone input configuration; a touch device's browser build
    // switches to the mobile one before any scene is built.
    const bool mobile = engine::VirtualInput::activeInputMethod() == engine::ActiveInputMethod::Touch;
    EnableContent(_inputMode == (mobile ? InputMode::MobileInput : InputMode::StandaloneInput));
}

void MobileInputDependentContent::EnableContent(bool enabled) {
    for (const auto& content : _content) {
        if (content) content->SetActive(enabled);
    }
    if (_childrenOfThisObject) {
        engine::Transform& self = transform();
        for (int i = 0; i < self.childCount(); ++i) self.GetChild(i)->gameObject().SetActive(enabled);
    }
    for (const auto& behaviour : _behaviours) {
        if (behaviour) behaviour->SetEnabled(enabled);
    }
}

}  // namespace Vantor
