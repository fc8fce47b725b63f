// One pool for the run: objects of any kind, kept by string id and reused instead of re-created.
//
// Returned objects lie at the root of the active scene, so they die with it; the pool forgets the dead
// entries when the active scene changes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/context_instance.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace tg {

class PoolObject final : public engine::Component {
 public:
  std::string id;
  bool active = false;

  // Unparents (keeping the local placement) and deactivates, which makes the object idle.
  void GoToPool();
  // Returns after `timeToUnspawn` seconds of game time; nothing when it is not above 0.
  void Init(float timeToUnspawn);

  void OnEnable() override { active = true; }
  void OnDisable() override {
    active = false;
    ++activation_;
  }

 private:
  int activation_ = 0;
};

// An object template: builds a fresh object that carries a PoolObject.
struct PoolPrefab {
  std::string id;
  std::function<engine::GameObject*()> prefab;
};

// Registers `build` as the template at `path` and gives the pool of the run a prefab `id` that
// instantiates it; calling it again changes nothing.
void RegisterPoolTemplate(const std::string& id, const std::string& path,
                          std::function<void(engine::GameObject&)> build);

class Pool final : public engine::Component {
 public:
  struct PoolList {
    std::string id;
    engine::Ref<PoolObject> obj;
  };

  std::vector<PoolPrefab> prefabs;
  std::vector<PoolList> poolList;

  // The pool of the run; made (and kept across scene changes) on first use.
  static Pool& instance();

  PoolObject* GetPoolObj(const std::string& id, engine::Vector3 position, float rotationZ = 0);
  PoolObject* GetObjFromPool(const std::string& id) const;
  const PoolPrefab* GetPrefabById(const std::string& id) const;
  void AddToPool(PoolObject* obj);
  // Unparents and marks idle without deactivating.
  void GoToPool(PoolObject* obj);
  void CleanPool();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription sceneChanged_;
};

}  // namespace tg
