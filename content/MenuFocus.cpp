/*
 * Reuses the screen's SelectionScope or adds one, then hands it the focus candidates and the
 * cancel control.
 */
#include "content/MenuFocus.h"

#include "platform/core/GameObject.h"
#include "platform/ui/SelectionScope.h"

namespace content {

engine::SelectionScope& FocusScreen(engine::GameObject& screen,
                                    std::initializer_list<engine::Selectable*> first,
                                    engine::Selectable* back) {
    auto* scope = screen.GetComponent<engine::SelectionScope>();
    if (!scope) scope = screen.AddComponent<engine::SelectionScope>();
    // Candidates are appended, so a second call on the same screen extends the list.
    for (engine::Selectable* selectable : first) scope->firstSelected.emplace_back(selectable);
    scope->cancelControl = back;
    return *scope;
}

}  // namespace content
