/*
 * Keeps the object tree and carries active state down it. An object's owner is one list, its
 * parent's children or a scene's roots, and it moves between lists as a unique_ptr:
 * DetachFromOwner takes it out, then AdoptChild or a push onto the roots takes it in. Create,
 * SetActive and SetParent finish with RefreshHierarchy, which recomputes the active flags from the
 * top down and hands the components to the runtime. That can run callbacks, so links must be
 * complete before it, and an object may be gone after it.
 */
#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_runtime.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Children and components go first, while this object's id is still registered.
  children_.clear();
  // Cleared by hand because implicit destruction runs in reverse declaration order, which would
  // free the components before the children.
  components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* raw = owned.get();
  if (parent) {
    parent->AdoptChild(std::move(owned));
  } else {
    Scene& scene = Engine::Current().scenes().activeScene();
    raw->scene_ = &scene;
    // Set on the root alone: underConstruction() walks up the parents, so the flag covers the
    // whole subtree.
    raw->constructing_ = scene.building_;
    scene.roots_.push_back(std::move(owned));
  }
  // Must follow the linking, since the active flag is computed from parent_.
  raw->RefreshHierarchy();
  return raw;
}

namespace {
GameObject* FindActiveIn(const std::vector<GameObject*>& roots, std::string_view nameOrPath) {
  size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    std::string_view head = nameOrPath.substr(0, slash);
    for (GameObject* r : roots) {
      // Several roots may share the name, so a failed path moves on to the next one instead of
      // ending the search.
      if (r->name() != head || !r->activeInHierarchy()) continue;
      GameObject* g = r->FindChild(nameOrPath.substr(slash + 1));
      if (g && g->activeInHierarchy()) return g;
    }
    return nullptr;
  }
  // Breadth-first, so that the shallowest object of that name wins.
  std::vector<GameObject*> level = roots;
  while (!level.empty()) {
    std::vector<GameObject*> next;
    for (GameObject* g : level) {
      // Leaves out the whole subtree, as nothing below an inactive object is active in the
      // hierarchy.
      if (!g->activeInHierarchy()) continue;
      if (g->name() == nameOrPath) return g;
      for (size_t i = 0; i < g->childCount(); ++i) next.push_back(g->GetChild(i));
    }
    level.swap(next);
  }
  return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
  SceneManager& sm = Engine::Current().scenes();
  if (GameObject* g = FindActiveIn(sm.activeScene().rootObjects(), nameOrPath)) return g;
  return FindActiveIn(sm.keptScene().rootObjects(), nameOrPath);
}

std::string GameObject::path() const {
  std::string p = name_;
  for (const GameObject* g = parent_; g; g = g->parent_) p = g->name_ + "/" + p;
  return p;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshHierarchy();
}

Scene* GameObject::scene() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->scene_;
}

std::vector<GameObject*> GameObject::children() const {
  std::vector<GameObject*> out;
  out.reserve(children_.size());
  for (const auto& c : children_) out.push_back(c.get());
  return out;
}

// Takes one path segment per round, using the first child with that name and never backing up. For
// "a/b" the first round finds "a" and leaves "b"; the second finds "b" and leaves nothing. If two
// children are called "a", only the first is searched for "b".
GameObject* GameObject::FindChild(std::string_view nameOrPath) const {
  const GameObject* at = this;
  while (!nameOrPath.empty()) {
    size_t slash = nameOrPath.find('/');
    std::string_view part = nameOrPath.substr(0, slash);
    const GameObject* found = nullptr;
    for (const auto& c : at->children_) {
      if (c->name_ == part) {
        found = c.get();
        break;
      }
    }
    if (!found) return nullptr;
    at = found;
    nameOrPath = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
  }
  // Still at the start means the path was empty, which counts as not found.
  return at == this ? nullptr : const_cast<GameObject*>(at);
}

GameObject* GameObject::FindDescendant(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (GameObject* g = c->FindDescendant(name)) return g;
  }
  return nullptr;
}

// An object counts as a child of itself, so SetParent also refuses to put an object under itself.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (g == ancestor) return true;
  return false;
}

bool GameObject::underConstruction() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (g->constructing_) return true;
  return false;
}

int GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene()->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene()->roots_;
  int from = siblingIndex();
  if (from < 0) return;
  // The target is the final index, counted with this object already taken out. In a list of four,
  // moving 1 to 3 erases first, leaving three, then inserts at the end, which is index 3. The
  // clamp lets SetAsLastSibling pass a huge number.
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  std::unique_ptr<GameObject> self = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(self));
}

// Hands ownership to the caller, who must put the object in a new list: dropping the result
// destroys it. Both parent_ and scene_ are null until then.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
  auto& list = parent_ ? parent_->children_ : scene()->roots_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == this) {
      std::unique_ptr<GameObject> owned = std::move(*it);
      list.erase(it);
      if (!parent_) scene_ = nullptr;
      parent_ = nullptr;
      return owned;
    }
  }
  return nullptr;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child, int index) {
  child->parent_ = this;
  child->scene_ = nullptr;
  if (index < 0 || index > static_cast<int>(children_.size())) {
    children_.push_back(std::move(child));
  } else {
    children_.insert(children_.begin() + index, std::move(child));
  }
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  // A null parent is a no-op only for an object that is already a root in a scene.
  if (parent == parent_ && (parent || scene_)) return;
  if (parent && parent->IsChildOf(this)) {
    Log::Error("Cannot make " + name_ + " a child of its own descendant " + parent->name_);
    return;
  }
  // World values and the scene are found by walking up the parents, so they have to be read before
  // the object is detached.
  Vector3 worldPos = transform_.position();
  Vector3 worldScale = transform_.lossyScale();
  float worldRot = transform_.worldRotationZ();
  Scene* targetScene = parent ? nullptr : scene();
  std::unique_ptr<GameObject> self = DetachFromOwner();
  if (!self) return;
  if (parent) {
    parent->AdoptChild(std::move(self));
  } else {
    scene_ = targetScene ? targetScene : &Engine::Current().scenes().activeScene();
    scene_->roots_.push_back(std::move(self));
  }
  if (keepWorld) {
    transform_.SetPosition(worldPos);
    Vector3 ps = parent ? parent->transform_.lossyScale() : Vector3::one();
    // The local scale is the world scale divided by the new parent's: 2 under a parent of 4
    // becomes 0.5. A parent scale of zero can't be divided out, so the world value is then used as
    // it is.
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    transform_.SetLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
    float pr = parent ? parent->transform_.worldRotationZ() : 0.f;
    Vector3 e = transform_.localEulerAngles();
    e.z = worldRot - pr;
    transform_.SetLocalEulerAngles(e);
  }
  RefreshHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // Linked before the refresh, because a callback may already ask for gameObject() or its
  // siblings.
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  Engine::Current().runtime().Refresh(c);
}

void GameObject::RefreshHierarchy() {
  // A callback may destroy this object, so the Ref is tested after each call before a member is
  // touched again. The loops use indices and reread the size because a callback may also add
  // components or children, which would invalidate iterators.
  Ref<GameObject> self(this);
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  activeInHierarchy_ = activeSelf_ && parentActive;
  SceneRuntime& rt = Engine::Current().runtime();
  for (size_t i = 0; i < components_.size(); ++i) {
    rt.Refresh(components_[i].get());
    if (!self) return;
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    children_[i]->RefreshHierarchy();
    if (!self) return;
  }
}

ConstructionScope::ConstructionScope(GameObject* root) : root_(root) {
  if (root) root->constructing_ = true;
}

ConstructionScope::~ConstructionScope() {
  // The root may have been destroyed inside the scope. The flag is cleared before the refresh so
  // that this root no longer reports itself as under construction; an enclosing scope on an
  // ancestor still does.
  if (GameObject* g = root_.get()) {
    g->constructing_ = false;
    g->RefreshHierarchy();
  }
}

void Destroy(GameObject* object, double delay) {
  if (object) Engine::Current().runtime().QueueDestroy(object, delay);
}
void Destroy(Component* component) {
  if (component) Engine::Current().runtime().QueueDestroy(component);
}
void DestroyImmediate(GameObject* object) {
  if (object) Engine::Current().runtime().DestroyNow(object);
}
void DestroyImmediate(Component* component) {
  if (component) Engine::Current().runtime().DestroyNow(component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->parent()) {
    Log::Warning("DontDestroyOnLoad only works for root GameObjects: " + object->name());
    return;
  }
  Scene& kept = Engine::Current().scenes().keptScene();
  if (object->scene() == &kept) return;
  std::unique_ptr<GameObject> owned = object->DetachFromOwner();
  if (!owned) return;
  // DetachFromOwner cleared the scene. No refresh is needed, since the active flag doesn't depend
  // on which scene holds the root.
  object->scene_ = &kept;
  kept.roots_.push_back(std::move(owned));
}

}  // namespace engine
