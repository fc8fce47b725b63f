/*
 * Combines the enabled groups on one object first, then folds in what comes from above. EffectOn
 * recurses to the top of the hierarchy and applies each level on the way down, starting from a
 * neutral effect.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/game_object.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::Apply(const Effect& parent, const GameObject* object) {
  Effect own;
  bool ignoreParents = false;
  for (CanvasGroup* group : object->GetComponents<CanvasGroup>()) {
    if (!group->enabled()) continue;
    own.alpha *= group->alpha;
    own.interactable = own.interactable && group->interactable;
    own.blocksRaycasts = own.blocksRaycasts && group->blocksRaycasts;
    ignoreParents = ignoreParents || group->ignoreParentGroups;
  }
  // One enabled group with the flag cuts off the parents for the whole object. Otherwise a parent
  // alpha of 0.5 and an own alpha of 0.5 give 0.25.
  if (ignoreParents) return own;
  return {parent.alpha * own.alpha, parent.interactable && own.interactable,
          parent.blocksRaycasts && own.blocksRaycasts};
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject* object) {
  if (!object) return {};
  return Apply(EffectOn(object->parent()), object);
}

}  // namespace engine
