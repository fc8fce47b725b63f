// Spawns the elements of a flying-objects effect under its root.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace tg {

class FlyingObjectGen : public engine::Component {
 public:
  std::string flyingObjectPrefab;  // the element's template path
  engine::Ref<engine::GameObject> root;
  int genObjectsAmount = 1;

  void GenObjects() { GenObjects(genObjectsAmount); }
  // count copies of the template under the root, each at local position zero; the amount stays.
  void GenObjects(int count);
  void ClearObjects();
  void SetGenObjectsAmount(int amount) { genObjectsAmount = amount; }
};

}  // namespace tg
