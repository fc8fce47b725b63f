// The first component of a type in the active scene, for components that find their scene partners
// when the scene builder did not set them.
#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"

namespace tg {

template <class T>
T* FindInActiveScene() {
  for (engine::GameObject* root : engine::Scenes().activeScene().rootObjects())
    if (T* found = root->GetComponentInChildren<T>(true)) return found;
  return nullptr;
}

}  // namespace tg
