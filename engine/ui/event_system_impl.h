// Template bodies of ExecuteEvents (event_system.h).
#pragma once

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace engine::ExecuteEvents {

// A null or inactive object yields an empty list, which the callers treat as having no handler.
// Results follow component order.
template <class H>
std::vector<H*> HandlersOn(const GameObject* object) {
  std::vector<H*> out;
  if (!object || !object->activeInHierarchy()) return out;
  for (const auto& c : object->components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (H* h = dynamic_cast<H*>(c.get())) out.push_back(h);
  }
  return out;
}

// The search starts at the object itself, and a disabled handler does not stop it.
template <class H>
GameObject* GetEventHandler(GameObject* object) {
  for (GameObject* g = object; g; g = g->parent())
    if (!HandlersOn<H>(g).empty()) return g;
  return nullptr;
}

template <class H>
bool Execute(GameObject* object, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
  std::vector<H*> handlers = HandlersOn<H>(object);
  if (handlers.empty()) return false;
  // A handler may destroy the others (or their object): call only those still alive.
  std::vector<Ref<Component>> refs;
  // H is an interface unrelated to Component, so a cross-cast gets back the component that a Ref
  // can track.
  for (H* h : handlers) refs.emplace_back(dynamic_cast<Component*>(h));
  for (size_t i = 0; i < handlers.size(); ++i) {
    Component* c = refs[i].get();
    // An earlier handler in this loop may have disabled this one.
    if (!c || !c->isActiveAndEnabled()) continue;
    try {
      (handlers[i]->*fn)(data);
    } catch (const std::exception& e) {
      Log::Error("Pointer handler of " + c->name() + " failed: " + e.what());
    } catch (...) {
      Log::Error("Pointer handler of " + c->name() + " failed");
    }
  }
  // True means handlers were found, even if some were skipped in the loop.
  return true;
}

template <class H>
GameObject* ExecuteHierarchy(GameObject* object, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
  GameObject* target = GetEventHandler<H>(object);
  if (!target) return nullptr;
  // Lets the function return null when the handler destroyed its own object, instead of a dangling
  // pointer.
  Ref<GameObject> ref(target);
  Execute<H>(target, data, fn);
  return ref.get();
}

}  // namespace engine::ExecuteEvents
