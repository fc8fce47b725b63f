/*
 * Fills and empties the root object with template copies; without a living root both do nothing.
 */
#include "ui/flying_object_gen.h"

#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"

namespace tg {

void FlyingObjectGen::GenObjects(int count) {
  engine::GameObject* parent = root.get();
  if (!parent) return;
  for (int i = 0; i < count; ++i)
    if (engine::GameObject* element = engine::Resources::Instantiate(flyingObjectPrefab, parent))
      element->transform().SetLocalPosition(engine::Vector3::zero());
}

// Removes every child of the root, not just spawned ones. Destruction must be immediate, because
// the loop ends only when childCount falls to zero.
void FlyingObjectGen::ClearObjects() {
  engine::GameObject* parent = root.get();
  if (!parent) return;
  while (parent->childCount() > 0) engine::DestroyImmediate(parent->GetChild(parent->childCount() - 1));
}

}  // namespace tg
