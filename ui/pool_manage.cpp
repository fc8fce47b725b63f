/*
 * Reuses objects of one template through two lists: all_ holds each object made, available_ the
 * idle ones. Spawn pops an idle object or makes one, and Unspawn deactivates it and pushes it
 * back. References in both lists can outlive their objects, so they are checked before use.
 */
#include "ui/pool_manage.h"

#include <algorithm>

#include "engine/scene/game_object.h"

namespace tg {

namespace {
constexpr unsigned kDefaultCapacity = 16;

void SetActiveTree(engine::GameObject* obj, bool active) {
  obj->SetActive(active);
  for (engine::GameObject* child : obj->children()) SetActiveTree(child, active);
}
}  // namespace

PoolManage::PoolManage(ObjectTemplate prefab, unsigned initialCapacity,
                       std::function<void(engine::GameObject*)> initAction, bool setActiveRecursively)
    : prefab_(std::move(prefab)),
      initAction_(std::move(initAction)),
      setActiveRecursively_(setActiveRecursively) {
  // Zero selects the default of 16; this only reserves list space and makes no objects.
  unsigned capacity = initialCapacity ? initialCapacity : kDefaultCapacity;
  available_.reserve(capacity);
  all_.reserve(capacity);
}

void PoolManage::SetActive(engine::GameObject* obj, bool active) const {
  if (setActiveRecursively_)
    SetActiveTree(obj, active);
  else
    obj->SetActive(active);
}

engine::GameObject* PoolManage::Spawn(engine::Vector3 position, float rotationZ) {
  // Objects destroyed by their scene cannot be handed out again.
  while (!available_.empty()) {
    engine::GameObject* obj = available_.back().get();
    available_.pop_back();
    if (!obj) continue;
    obj->transform().SetPosition(position);
    obj->transform().SetWorldRotationZ(rotationZ);
    SetActive(obj, true);
    return obj;
  }
  engine::GameObject* obj = prefab_ ? prefab_() : nullptr;
  if (!obj) return nullptr;
  obj->transform().SetPosition(position);
  obj->transform().SetWorldRotationZ(rotationZ);
  // Runs once per object, when it is made, and not on reuse. A new object also keeps the active
  // state its template gave it.
  if (initAction_) initAction_(obj);
  all_.push_back(obj);
  return obj;
}

bool PoolManage::Unspawn(engine::GameObject* obj) {
  if (!obj) return false;
  engine::Ref<engine::GameObject> ref(obj);
  // An object listed twice would be handed to two users at once.
  if (std::find(available_.begin(), available_.end(), ref) != available_.end()) return false;
  available_.push_back(ref);
  SetActive(obj, false);
  return true;
}

void PoolManage::DestroyAll() {
  for (size_t i = 0; i < all_.size(); ++i) {
    engine::GameObject* obj = all_[i].get();
    if (obj && obj->activeSelf()) Destroy(obj);
  }
}

void PoolManage::Clear() {
  DestroyAll();
  available_.clear();
  all_.clear();
}

void PoolManage::ForEach(const std::function<void(engine::GameObject*)>& action, bool activeOnly) {
  // Indexing stays valid if the action spawns objects and all_ grows; those are visited too.
  for (size_t i = 0; i < all_.size(); ++i) {
    engine::GameObject* obj = all_[i].get();
    if (obj && (!activeOnly || obj->activeSelf())) action(obj);
  }
}

void PoolManage::prePopulate(int num) {
  if (num <= 0) return;
  // The objects are held until all are out, since one returned early would be spawned again. With
  // 3 idle, a call for 5 makes 2 new ones and leaves 5 idle.
  std::vector<engine::GameObject*> made;
  for (int i = 0; i < num; ++i) {
    engine::GameObject* obj = Spawn({0, 0, 0});
    if (!obj) break;
    SetActive(obj, true);
    made.push_back(obj);
  }
  for (engine::GameObject* obj : made) Unspawn(obj);
}

}  // namespace tg
