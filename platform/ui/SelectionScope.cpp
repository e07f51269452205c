/*
 * Keeps the scope registered while enabled; disabling uses Find, so a missing UISystem is skipped.
 */
#include "platform/ui/SelectionScope.h"

#include "platform/ui/UISystem.h"

namespace engine {

void SelectionScope::OnEnable() {
    UISystem::Current().RegisterScope(*this);
}

void SelectionScope::OnDisable() {
    if (UISystem* ui = UISystem::Find()) ui->UnregisterScope(*this);
}

}  // namespace engine
