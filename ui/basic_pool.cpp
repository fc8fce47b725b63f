/*
 * Builds one pool per described element and routes spawn and return requests to it by index. Each
 * new object gets a link back to this component, through which it can later return itself, by hand
 * or after a timed wait.
 */
#include "ui/basic_pool.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"

namespace tg {

void BasicPool::Setup(const PoolElements& elements, const std::function<void()>& onComplete) {
  poolElements = elements;
  poolName = elements.poolName;
  CreateElements();
  if (onComplete) onComplete();
}

// Pools are appended, so an element's index equals its pool's index only if elementsPool was empty
// before. The init callback captures this, so the pools must not be used after the component is
// gone.
void BasicPool::CreateElements() {
  for (const PoolElement& element : poolElements.poolElements) {
    elementsPool.emplace_back(
        element.gameObject, element.preloadCount, [this](engine::GameObject* obj) { InitAction(obj); },
        false);
    elementsPool.back().prePopulate(static_cast<int>(element.preloadCount));
  }
}

void BasicPool::InitAction(engine::GameObject* obj) {
  // Without this link Unspawn does nothing. mainPoolID is not set here and must already hold the
  // index of the object's own pool.
  if (auto* element = obj->GetComponent<Element>()) element->basicPool = this;
  obj->SetParent(gameObject(), true);
}

engine::GameObject* BasicPool::GetPoolObj(int id, engine::Vector3 position, float rotationZ) {
  if (id < 0 || id >= static_cast<int>(elementsPool.size())) return nullptr;
  return elementsPool[static_cast<size_t>(id)].Spawn(position, rotationZ);
}

bool BasicPool::GoToPool(int id, engine::GameObject* obj) {
  if (id < 0 || id >= static_cast<int>(elementsPool.size())) return false;
  return elementsPool[static_cast<size_t>(id)].Unspawn(obj);
}

void BasicPool::ClearPool() {
  for (PoolManage& pool : elementsPool) pool.Clear();
}

void PoolInfo::Awake() {
  transform_ = &gameObject()->transform();
}

void PoolInfo::Unspawn() {
  if (basicPool) basicPool->GoToPool(mainPoolID, gameObject());
}

void Element::OnEnable() {
  if (unspawnByTime > 0) UnspawnByTime(unspawnByTime);
}

void Element::UnspawnByTime(float time) {
  // OnDisable raises the counter, so a wait started at 4 finds 5 if the object was disabled
  // meanwhile, and leaves it alone.
  int activation = activation_;
  engine::Tween::DelayedCall(
      time,
      [this, activation] {
        if (activation_ == activation) Unspawn();
      },
      false, this);
}

}  // namespace tg
