/*
 * Keeps reusable objects by string id and hands out an idle one before building another.
 * GetPoolObj takes an idle entry or calls the id's prefab, marks the object active and places it.
 * A return only clears that mark, so the entry stays in the list until its object dies and
 * CleanPool drops it.
 */
#include "ui/pool.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween.h"
#include "ui/sound_manager.h"

namespace tg {

void PoolObject::GoToPool() {
  gameObject()->SetParent(nullptr, false);
  gameObject()->SetActive(false);
}

void PoolObject::Init(float timeToUnspawn) {
  // The activation number tells one use from the next. After Init(2), an object returned at 1
  // second and reused has gone from 0 to 1, so the call at 2 seconds leaves it alone.
  if (timeToUnspawn <= 0) return;
  // The target drops the call when the object is destroyed first; a return in between ends the wait.
  int activation = activation_;
  engine::Tween::DelayedCall(
      timeToUnspawn,
      [this, activation] {
        if (activation_ == activation) GoToPool();
      },
      false, this);
}

Pool& Pool::instance() {
  if (Pool* p = engine::ContextInstance<Pool>::Find()) return *p;
  engine::GameObject* go = engine::GameObject::Create("Pool");
  Pool* pool = go->AddComponent<Pool>();
  pool->prefabs.push_back({"sound", &CreateSoundObject});
  engine::DontDestroyOnLoad(go);
  // Known at once: made inside a scene builder its Awake waits for the builder, and a second call
  // meanwhile must find this pool rather than make another.
  engine::ContextInstance<Pool>::Set(pool);
  return *pool;
}

void Pool::Awake() {
  // A pool that cannot claim the context's slot stops here and never listens for scene changes.
  if (!engine::ContextInstance<Pool>::Claim(this)) return;
  sceneChanged_ = engine::Engine::Current().scenes().activeSceneChanged.Subscribe(
      this, [this](const std::string&, const std::string&) { CleanPool(); });
}

void Pool::OnDestroy() {
  engine::ContextInstance<Pool>::Clear(this);
}

PoolObject* Pool::GetObjFromPool(const std::string& id) const {
  for (const PoolList& entry : poolList) {
    PoolObject* obj = entry.obj.get();
    if (obj && !obj->active && entry.id == id) return obj;
  }
  return nullptr;
}

const PoolPrefab* Pool::GetPrefabById(const std::string& id) const {
  for (const PoolPrefab& prefab : prefabs)
    if (prefab.id == id) return &prefab;
  return nullptr;
}

void Pool::AddToPool(PoolObject* obj) {
  poolList.push_back({obj->id, obj});
}

void Pool::GoToPool(PoolObject* obj) {
  obj->gameObject()->SetParent(nullptr, false);
  // The object stays enabled, so OnDisable does not run and the mark has to be cleared by hand.
  obj->active = false;
}

void Pool::CleanPool() {
  // Going from the back, an erase shifts only entries already checked.
  for (size_t i = poolList.size(); i-- > 0;)
    if (!poolList[i].obj.alive()) poolList.erase(poolList.begin() + static_cast<std::ptrdiff_t>(i));
}

void RegisterPoolTemplate(const std::string& id, const std::string& path,
                          std::function<void(engine::GameObject&)> build) {
  engine::Resources::RegisterTemplate(path, std::move(build));
  Pool& pool = Pool::instance();
  if (pool.GetPrefabById(id)) return;
  pool.prefabs.push_back({id, [path] { return engine::Resources::Instantiate(path); }});
}

PoolObject* Pool::GetPoolObj(const std::string& id, engine::Vector3 position, float rotationZ) {
  PoolObject* obj = GetObjFromPool(id);
  if (obj) {
    // Set by hand because an object returned through Pool::GoToPool may still be enabled, and then
    // SetActive brings no OnEnable. Placement comes later, so enable handlers still see the old
    // position.
    obj->active = true;
    obj->gameObject()->SetActive(true);
  } else {
    // An id without a template is a programming error; report it rather than crash.
    const PoolPrefab* prefab = GetPrefabById(id);
    engine::GameObject* go = prefab && prefab->prefab ? prefab->prefab() : nullptr;
    obj = go ? go->GetComponent<PoolObject>() : nullptr;
    if (!obj) {
      engine::Log::Error("Pool: no template for " + id);
      if (go) engine::Destroy(go);
      return nullptr;
    }
    obj->active = true;
    AddToPool(obj);
  }
  obj->gameObject()->transform().SetPosition(position);
  obj->gameObject()->transform().SetWorldRotationZ(rotationZ);
  return obj;
}

}  // namespace tg
