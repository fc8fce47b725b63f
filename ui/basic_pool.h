// Pools described by a list of elements, one PoolManage each, served by the element's index.
// Objects carrying a PoolInfo return themselves.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "ui/pool_manage.h"

namespace engine {
class RectTransform;
}

namespace tg {

struct PoolElement {
  std::string path;  // a note for designers; the pool does not read it
  ObjectTemplate gameObject;
  unsigned preloadCount = 0;
};

struct PoolElements {
  std::string poolName;
  std::vector<PoolElement> poolElements;
};

class BasicPool : public engine::Component {
 public:
  std::string poolName;
  PoolElements poolElements;
  std::vector<PoolManage> elementsPool;

  void Setup(const std::function<void()>& onComplete = {}) { Setup(poolElements, onComplete); }
  void Setup(const PoolElements& elements, const std::function<void()>& onComplete = {});
  void CreateElements();
  void InitAction(engine::GameObject* obj);

  // None for an index outside the list.
  virtual engine::GameObject* GetPoolObj(int id, engine::Vector3 position, float rotationZ = 0);
  virtual bool GoToPool(int id, engine::GameObject* obj);
  void ClearPool();
};

class PoolInfo : public engine::Component {
 public:
  BasicPool* basicPool = nullptr;
  int mainPoolID = 0;

  void Awake() override;
  void Unspawn();

 protected:
  engine::RectTransform* transform_ = nullptr;
};

class Element : public PoolInfo {
 public:
  float unspawnByTime = 0;

  void OnEnable() override;
  void OnDisable() override { ++activation_; }
  // Returns after `time` seconds of game time, unless the object was returned before.
  void UnspawnByTime(float time);

 private:
  int activation_ = 0;  // a wait from an earlier activation must not return a later one
};

}  // namespace tg
