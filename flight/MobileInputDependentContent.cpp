#include "flight/MobileInputDependentContent.h"

#include "platform/core/Transform.h"

namespace Vantor {

void MobileInputDependentContent::OnEnable() {
    // The game is built in the standalone input configuration.
    EnableContent(_inputMode == InputMode::StandaloneInput);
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
