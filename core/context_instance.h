// The one instance of a component per engine context, for the components that others reach through a
// static getter. It is held as a Ref, so a destroyed instance reads as none.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace tg {

template <class T>
class ContextInstance {
 public:
  static T* Get() {
    engine::Engine* e = engine::Engine::TryCurrent();
    Slot* slot = e ? e->FindService<Slot>() : nullptr;
    return slot ? slot->instance.get() : nullptr;
  }
  static void Set(T* instance) { engine::Engine::Current().Service<Slot>().instance = instance; }
  // Forgets the instance only when it is still `instance`.
  static void Clear(T* instance) {
    if (Get() == instance) Set(nullptr);
  }

 private:
  struct Slot {
    explicit Slot(engine::Engine&) {}
    engine::Ref<T> instance;
  };
};

}  // namespace tg
