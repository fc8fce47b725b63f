/*
 * Keeps each component's recorded state (awoken, enabled, started, destroyed) in step with the
 * callbacks it has had. Refresh puts enabled components on the update list and queues their Start;
 * the update passes then visit only started ones. Callbacks may enable, disable or destroy other
 * components at any moment, so the list gets null holes instead of shifting during a pass, and the
 * queues hold ids that are resolved again just before use.
 */
#include "engine/scene/scene_runtime.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"

namespace engine {

// ForEachActive relies on nothing escaping from here: an exception would skip its decrement of
// iterating_, and the list would never be compacted again.
void SceneRuntime::Guard(const char* what, Component* c, void (Component::*fn)()) {
  try {
    (c->*fn)();
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + " of " + c->name() + " failed: " + e.what());
  } catch (...) {
    Log::Error(std::string(what) + " of " + c->name() + " failed");
  }
}

void SceneRuntime::Refresh(Component* c) {
  if (c->destroyed_) return;
  Ref<Component> ref(c);
  GameObject* go = c->gameObject_;
  auto live = [&] { return go->activeInHierarchy() && !go->dying_ && !go->underConstruction(); };
  if (live() && !c->awoken_) {
    // Set before the callback, so a nested Refresh caused by Awake can't run Awake twice.
    c->awoken_ = true;
    Guard("Awake", c, &Component::Awake);
    if (!ref) return;
  }
  // Activity is tested again because Awake may have deactivated the object or disabled the
  // component.
  bool want = live() && c->enabled_ && !c->destroyed_;
  if (want && !c->enabledState_) {
    c->enabledState_ = true;
    AddActive(c);
    // Disabling and enabling again before Start queues the id twice; RunStarts skips the second
    // through started_.
    if (!c->started_) startQueue_.push_back(c->id());
    Guard("OnEnable", c, &Component::OnEnable);
  } else if (!want && c->enabledState_) {
    c->enabledState_ = false;
    RemoveActive(c);
    engine_.routines().StopOwnedBy(c->id());
    Guard("OnDisable", c, &Component::OnDisable);
  }
}

void SceneRuntime::AddActive(Component* c) {
  c->updateSlot_ = static_cast<int>(active_.size());
  active_.push_back(c);
}

void SceneRuntime::RemoveActive(Component* c) {
  if (c->updateSlot_ < 0) return;
  // A hole keeps the other components' slots valid and a running pass from skipping its next
  // entry.
  active_[c->updateSlot_] = nullptr;
  c->updateSlot_ = -1;
  ++holes_;
  // More than half the list must be holes: 33 holes among 65 entries compact it, 33 among 66
  // don't.
  if (!iterating_ && holes_ > 32 && holes_ * 2 > active_.size()) Compact();
}

void SceneRuntime::Compact() {
  size_t w = 0;
  for (Component* c : active_) {
    if (!c) continue;
    c->updateSlot_ = static_cast<int>(w);
    active_[w++] = c;
  }
  active_.resize(w);
  holes_ = 0;
}

template <class F>
void SceneRuntime::ForEachActive(F&& f) {
  ++iterating_;
  // Components enabled during the pass are visited too: they are appended, and unstarted ones skip.
  for (size_t i = 0; i < active_.size(); ++i) {
    Component* c = active_[i];
    if (c && c->started_) f(c);
  }
  --iterating_;
  if (!iterating_ && holes_ > 0) Compact();
}

void SceneRuntime::RunStarts() {
  while (!startQueue_.empty()) {
    std::vector<ObjectId> batch;
    // Swapping lets a Start enable components, which refills startQueue_ without disturbing this
    // loop; the outer loop starts them in the same call.
    batch.swap(startQueue_);
    for (ObjectId id : batch) {
      auto* c = static_cast<Component*>(ResolveObject(id));
      // One disabled before its Start is dropped here, and enabling it queues it again.
      if (!c || !c->enabledState_ || c->started_) continue;
      c->started_ = true;
      Guard("Start", c, &Component::Start);
    }
  }
}

void SceneRuntime::RunUpdate() { ForEachActive([](Component* c) { Guard("Update", c, &Component::Update); }); }
void SceneRuntime::RunLateUpdate() {
  ForEachActive([](Component* c) { Guard("LateUpdate", c, &Component::LateUpdate); });
}
void SceneRuntime::RunFixedUpdate() {
  ForEachActive([](Component* c) { Guard("FixedUpdate", c, &Component::FixedUpdate); });
}

void SceneRuntime::QueueDestroy(GameObject* go, double delay) {
  if (!go) return;
  if (delay > 0) {
    // destroyPending_ stays unset, so an immediate destroy can still come first; the id then no
    // longer resolves. At time 10 a delay of 2.5 is due from 12.5.
    delayed_.push_back({go->id(), engine_.time().time + delay});
    return;
  }
  if (go->destroyPending_) return;
  go->destroyPending_ = true;
  destroyQueue_.push_back(go->id());
}

void SceneRuntime::QueueDestroy(Component* c) {
  if (!c || c->destroyPending_) return;
  c->destroyPending_ = true;
  destroyQueue_.push_back(c->id());
}

double SceneRuntime::nextDelayedDestroy() const {
  double at = std::numeric_limits<double>::infinity();
  for (const Delayed& d : delayed_) at = std::min(at, d.at);
  return at;
}

void SceneRuntime::RunDestroys() {
  double now = engine_.time().time;
  for (size_t i = 0; i < delayed_.size();) {
    if (delayed_[i].at <= now) {
      // Goes through destroyQueue_, which the loop below empties in this same call, along with
      // destroys that callbacks add.
      if (auto* go = dynamic_cast<GameObject*>(ResolveObject(delayed_[i].id))) QueueDestroy(go, 0);
      delayed_.erase(delayed_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  while (!destroyQueue_.empty()) {
    std::vector<ObjectId> batch;
    batch.swap(destroyQueue_);
    for (ObjectId id : batch) {
      Object* o = ResolveObject(id);
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyNow(go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        DestroyNow(c);
      }
    }
  }
}

namespace {
// Lists parents before their children: A with children B and C gives A, B, C, which DestroyNow
// walks backwards as C, B, A.
void CollectSubtree(GameObject* go, std::vector<ObjectId>& out) {
  out.push_back(go->id());
  for (size_t i = 0; i < go->childCount(); ++i) CollectSubtree(go->GetChild(i), out);
}
}  // namespace

void SceneRuntime::DestroyNow(GameObject* go) {
  if (!go || go->dying_) return;
  Ref<GameObject> root(go);
  std::vector<ObjectId> ids;
  CollectSubtree(go, ids);
  // The whole subtree is marked before any callback runs, so Refresh finds all of its components
  // unwanted and a nested DestroyNow on any of these objects returns at once.
  for (ObjectId id : ids) {
    auto* g = static_cast<GameObject*>(ResolveObject(id));
    g->dying_ = true;
    g->destroyPending_ = true;
  }
  // Children before parents, components in order: first every OnDisable, then every OnDestroy.
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    auto* g = static_cast<GameObject*>(ResolveObject(*it));
    if (!g) continue;
    for (size_t i = 0; i < g->components_.size(); ++i) Refresh(g->components_[i].get());
  }
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    auto* g = static_cast<GameObject*>(ResolveObject(*it));
    if (!g) continue;
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->destroyed_) continue;
      c->destroyed_ = true;
      // A component that never had Awake gets no OnDestroy either.
      if (c->awoken_) Guard("OnDestroy", c, &Component::OnDestroy);
    }
  }
  if (GameObject* g = root.get()) {
    std::unique_ptr<GameObject> owned = g->DetachFromOwner();
  }
}

void SceneRuntime::DestroyNow(Component* c) {
  if (!c || c->destroyed_) return;
  Ref<Component> ref(c);
  GameObject* go = c->gameObject_;
  c->destroyed_ = true;  // Refresh below sees it as unwanted
  // Refresh returns at once for a destroyed component, so its disabling steps are done here.
  if (c->enabledState_) {
    c->enabledState_ = false;
    RemoveActive(c);
    engine_.routines().StopOwnedBy(c->id());
    Guard("OnDisable", c, &Component::OnDisable);
  }
  if (ref && c->awoken_) Guard("OnDestroy", c, &Component::OnDestroy);
  if (!ref) return;
  auto& list = go->components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == c) {
      // Moved out first, so the component is freed only after the list no longer holds it.
      std::unique_ptr<Component> owned = std::move(*it);
      list.erase(it);
      break;
    }
  }
}

void SceneRuntime::Broadcast(const char* what, const std::function<void(Component*)>& fn) {
  // Unlike an update pass, this includes components still waiting for Start and leaves out those
  // enabled by a callback along the way.
  std::vector<Ref<Component>> snapshot;
  for (Component* c : active_)
    if (c) snapshot.emplace_back(c);
  for (auto& r : snapshot) {
    Component* c = r.get();
    if (!c || !c->enabledState_) continue;
    try {
      fn(c);
    } catch (const std::exception& e) {
      Log::Error(std::string(what) + " of " + c->name() + " failed: " + e.what());
    }
  }
}

void SceneRuntime::BroadcastPause(bool paused) {
  Broadcast("OnApplicationPause", [paused](Component* c) { c->OnApplicationPause(paused); });
}
void SceneRuntime::BroadcastFocus(bool focused) {
  Broadcast("OnApplicationFocus", [focused](Component* c) { c->OnApplicationFocus(focused); });
}
void SceneRuntime::BroadcastQuit() {
  Broadcast("OnApplicationQuit", [](Component* c) { c->OnApplicationQuit(); });
}

}  // namespace engine
