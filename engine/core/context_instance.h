// The one instance of a component per engine context, for the components that others reach through a
// static getter. It is held as a Ref, so a destroyed instance reads as none.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine {

template <class T>
class ContextInstance {
 public:
  static T* Find() {
    Engine* e = Engine::Find();
    Slot* slot = e ? e->FindService<Slot>() : nullptr;
    return slot ? slot->instance.get() : nullptr;
  }
  static void Set(T* instance) { Engine::Current().Service<Slot>().instance = instance; }
  // Forgets the instance only when it is still `instance`.
  static void Clear(T* instance) {
    if (Find() == instance) Set(nullptr);
  }
  // For a component's Awake: the first to wake becomes the instance (claiming again changes nothing); a
  // later one is disabled and false is returned. Clear in OnDestroy leaves the instance of another alone.
  static bool Claim(T* candidate) {
    if (T* current = Find(); current && current != candidate) {
      candidate->SetEnabled(false);
      return false;
    }
    Set(candidate);
    return true;
  }

 private:
  struct Slot {
    explicit Slot(Engine&) {}
    Ref<T> instance;
  };
};

}  // namespace engine
