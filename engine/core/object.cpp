/*
 * Ties each object's lifetime to a table slot: construction claims one, destruction frees it, and
 * lookup compares generations. Freed slots are reused before the table grows.
 */
#include "engine/core/object.h"

#include "engine/core/engine.h"

namespace engine {

Object::Object() {
  if (Engine* e = Engine::Find()) id_ = e->objects().Register(this);
}

Object::~Object() {
  if (!id_) return;
  if (Engine* e = Engine::Find()) e->objects().Unregister(id_);
}

// Fills slot 0 with a placeholder, so Register never hands out index 0.
ObjectRegistry::ObjectRegistry() { slots_.emplace_back(); }

ObjectId ObjectRegistry::Register(Object* object) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[index].object = object;
  ++live_;
  return {index, slots_[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
  if (id.index == 0 || id.index >= slots_.size()) return;
  Slot& s = slots_[id.index];
  if (s.generation != id.generation || !s.object) return;
  s.object = nullptr;
  // Makes ids already handed out stale before the slot is reused: {3, 1} no longer resolves once
  // slot 3 is at generation 2.
  ++s.generation;
  free_.push_back(id.index);
  --live_;
}

Object* ObjectRegistry::Resolve(ObjectId id) const {
  if (id.index == 0 || id.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

Object* ResolveObject(ObjectId id) {
  Engine* e = Engine::Find();
  return e ? e->objects().Resolve(id) : nullptr;
}

}  // namespace engine
