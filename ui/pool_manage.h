// A plain pool for one object template: a stack of idle objects, the last returned handed out first.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace tg {

using ObjectTemplate = std::function<engine::GameObject*()>;

class PoolManage {
 public:
  explicit PoolManage(ObjectTemplate prefab, unsigned initialCapacity = 0,
                      std::function<void(engine::GameObject*)> initAction = {},
                      bool setActiveRecursively = false);

  const ObjectTemplate& prefab() const { return prefab_; }

  engine::GameObject* Spawn(engine::Vector3 position, float rotationZ = 0);
  // False when the object is already idle.
  bool Unspawn(engine::GameObject* obj);
  bool Destroy(engine::GameObject* obj) { return Unspawn(obj); }
  // Returns every living active object.
  void DestroyAll();
  // DestroyAll, then forgets every object (they stay in the scene, inactive).
  void Clear();
  void ForEach(const std::function<void(engine::GameObject*)>& action, bool activeOnly);
  void prePopulate(int num);

  int numAll() const { return static_cast<int>(all_.size()); }
  int numAvailable() const { return static_cast<int>(available_.size()); }
  int numActive() const { return numAll() - numAvailable(); }

  void SetActive(engine::GameObject* obj, bool active) const;

 private:
  ObjectTemplate prefab_;
  std::vector<engine::Ref<engine::GameObject>> available_;  // a stack: back is the top
  std::vector<engine::Ref<engine::GameObject>> all_;
  std::function<void(engine::GameObject*)> initAction_;
  bool setActiveRecursively_ = false;
};

}  // namespace tg
