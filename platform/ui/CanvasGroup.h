#pragma once

#include "platform/core/Component.h"

namespace engine {

// Fades and locks a whole subtree of UI at once. Down the tree the alphas of the enabled groups
// multiply and their interactable and blocksRaycasts flags combine with AND; a group that
// ignores parent groups starts the product afresh.
class CanvasGroup : public Component {
public:
    bool interactable = true;
    // When false the subtree's graphics are transparent to the pointer: what lies beneath is hit.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float alpha() const { return _alpha; }
    // Kept within 0..1, so a fade that overshoots stops at the limit.
    void SetAlpha(float value);

    // What the groups on this object and its ancestors make of it.
    float effectiveAlpha() const { return AlphaAt(gameObject()); }
    bool effectiveInteractable() const { return InteractableAt(gameObject()); }
    bool effectiveBlocksRaycasts() const { return BlocksRaycastsAt(gameObject()); }

    // The same for any object, with or without a group of its own (1 and true without groups).
    static float AlphaAt(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);

private:
    float _alpha = 1.0f;
};

}  // namespace engine
