/*
 * Walks from an object up to the root of its hierarchy and folds every enabled group on the way
 * into one effect: alphas multiply, so 0.5 under 0.5 gives 0.25, and a single false switch wins.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/GameObject.h"

namespace sparvo {

CanvasGroup::Effect CanvasGroup::At(const GameObject& object) {
    Effect effect;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            effect.alpha *= g->alpha;
            effect.interactable = effect.interactable && g->interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && g->blocksRaycasts;
        }
    }
    return effect;
}

}  // namespace sparvo
