/*
 * Shows one page of a set and colours its tab; an index past the end changes nothing, and a valid
 * one is remembered so that OnEnable can show it again.
 */
#include "content/SettingsPages.h"

#include "content/UiBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace content {

void SettingsPages::OnEnable() {
    Show(_shown);
}

void SettingsPages::Show(size_t index) {
    if (index >= pages.size()) return;
    _shown = index;
    for (size_t i = 0; i < pages.size(); ++i) {
        const bool lit = i == index;
        if (pages[i].page) pages[i].page->SetActive(lit);
        if (pages[i].tab)
            pages[i].tab->color = lit ? palette::kAccent : engine::Color(0.8f, 0.84f, 0.9f, 1.0f);
    }
}

}  // namespace content
