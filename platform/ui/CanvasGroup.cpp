/*
 * Works out the alpha and flags in force at an object by walking up its ancestors on every query.
 * Nothing is cached, so a changed group counts from the next call.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

namespace engine {
namespace {
// Visits the enabled groups from the object up to the first that ignores its parents.
template <class F>
void ForEachEffectiveGroup(const GameObject& object, F&& visit) {
    for (const GameObject* o = &object; o; o = o->parentObject()) {
        bool stop = false;
        for (CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            // A disabled group is skipped entirely, so its ignoreParentGroups does not end the
            // walk either.
            if (!group->IsAlive() || !group->enabled()) continue;
            visit(*group);
            // The walk stops only after this object's other groups are visited too.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float value) {
    _alpha = Mathf::Clamp01(value);
}

float CanvasGroup::AlphaAt(const GameObject& object) {
    float alpha = 1.0f;
    // Groups of 0.5 here and 0.8 on the parent give 0.4, or 0.5 if the nearer one ignores its
    // parents.
    ForEachEffectiveGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha(); });
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool interactable = true;
    ForEachEffectiveGroup(object,
                          [&](const CanvasGroup& g) { interactable = interactable && g.interactable; });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool blocks = true;
    ForEachEffectiveGroup(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

}  // namespace engine
