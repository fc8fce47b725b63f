// Alpha and input switches for a subtree. Nested groups multiply their alpha and AND their
// interactable and blocksRaycasts flags, up to and including a group with ignoreParentGroups.
#pragma once

#include "engine/scene/component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The group's effect on one object: every enabled group on it and above it.
  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect EffectOn(const GameObject* object);
  // `parent`'s effect carried through the groups on `object`.
  static Effect Apply(const Effect& parent, const GameObject* object);
};

}  // namespace engine
