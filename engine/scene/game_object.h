// Scene objects: a tree with sibling order, each node with a RectTransform and components.
//
// A root object is owned by its scene, every other object by its parent, every component by its object.
// Objects built inside a ConstructionScope (scene builders, templates) get their Awake/OnEnable only when
// the scope ends, so that builders can set the "editor values" first.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"

namespace engine {

class Scene;
class GameObject;
void DontDestroyOnLoad(GameObject* object);

class GameObject final : public Object {
 public:
  // A new active object under `parent`, or a root of the active scene.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // An active object found by name or by path ("Canvas/Panel/Ok") among the loaded scenes' active
  // objects; null when none.
  static GameObject* Find(std::string_view nameOrPath);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::string path() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  RectTransform& transform() { return transform_; }
  const RectTransform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  Scene* scene() const;
  size_t childCount() const { return children_.size(); }
  GameObject* GetChild(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  std::vector<GameObject*> children() const;
  // A direct child by name, or a descendant by path "a/b/c".
  GameObject* FindChild(std::string_view nameOrPath) const;
  // The first descendant (any depth, inactive included) with this name.
  GameObject* FindDescendant(std::string_view name) const;
  bool IsChildOf(const GameObject* ancestor) const;

  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(1u << 30)); }
  // Moves this object under `parent` (null: a root of its scene). With keepWorld the world position,
  // rotation and scale stay as they were.
  void SetParent(GameObject* parent, bool keepWorld = true);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  // Self first, then descendants depth-first in sibling order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& ch : children_)
      if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // Self first, then each parent up to the root.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool destroyPending() const { return destroyPending_; }
  bool underConstruction() const;

 private:
  friend class SceneRuntime;
  friend class Scene;
  friend class SceneManager;
  friend class ConstructionScope;
  friend void DontDestroyOnLoad(GameObject* object);

  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);
  // Recomputes activeInHierarchy for this subtree and runs the callbacks that the change calls for.
  void RefreshHierarchy();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (const auto& ch : children_) ch->CollectInChildren(out, includeInactive);
  }
  std::unique_ptr<GameObject> DetachFromOwner();
  void AdoptChild(std::unique_ptr<GameObject> child, int index = -1);

  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool constructing_ = false;
  bool destroyPending_ = false;
  bool dying_ = false;  // inside DestroyNow: never re-enabled
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots only
  RectTransform transform_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Builds objects whose Awake/OnEnable wait until the scope ends.
class ConstructionScope {
 public:
  explicit ConstructionScope(GameObject* root);
  ~ConstructionScope();
  ConstructionScope(const ConstructionScope&) = delete;
  ConstructionScope& operator=(const ConstructionScope&) = delete;

 private:
  Ref<GameObject> root_;
};

// Deferred to the frame's destroy phase (or after `delay` seconds of game time).
void Destroy(GameObject* object, double delay = 0);
void Destroy(Component* component);
// Now: OnDisable and OnDestroy run before this returns.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// Keeps a root object (and its subtree) across scene loads.
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace engine
