// One value per engine context, created on first use and destroyed with the context; so nothing of a
// run (or a test) outlives it in a static.
#pragma once

#include "engine/core/engine.h"

namespace engine {

template <class T>
struct ContextSlot {
  explicit ContextSlot(Engine&) {}
  T value{};
};

template <class T>
T& PerContext() {
  return Engine::Current().Service<ContextSlot<T>>().value;
}

// The value if this context has made one; null without a context or a value.
template <class T>
T* FindPerContext() {
  Engine* e = Engine::Find();
  ContextSlot<T>* slot = e ? e->FindService<ContextSlot<T>>() : nullptr;
  return slot ? &slot->value : nullptr;
}

}  // namespace engine
