#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

namespace engine {

// A screen of the interface that key and gamepad focus keeps to while it is the topmost one
// with a control to offer (see FocusNavigation): the focus moves only among the live controls
// of its subtree (a scope nested in it keeps its own), starts on the first live entry of
// firstSelected (else the top-left control), comes back to where it was when a screen above
// closes, and the back key clicks cancelControl when that is set and live. A screen whose back
// key someone else answers (the pause card, which the pause control closes) leaves it empty.
class SelectionScope : public Component {
public:
    std::vector<Ref<Selectable>> firstSelected;
    Ref<Selectable> cancelControl;

    // Where the focus was the last time this scope had it.
    Selectable* lastSelected() const { return _lastSelected.get(); }
    void SetLastSelected(Selectable* selectable) { _lastSelected = selectable; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Selectable> _lastSelected;
};

}  // namespace engine
