// Objects that can be reached through weak handles.
//
// Every scene object and component is an Object with an id (slot index + generation) in the current
// engine context's registry. A Ref<T> holds only that id; it resolves to null once the object is gone,
// so callbacks bound to a Ref are dropped silently instead of touching freed memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

struct ObjectId {
  uint32_t index = 0;       // 0 is never a live slot
  uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
  explicit operator bool() const { return index != 0; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

// The per-context table of live objects.
class ObjectRegistry {
 public:
  ObjectRegistry();
  ObjectId Register(Object* object);
  void Unregister(ObjectId id);
  Object* Resolve(ObjectId id) const;
  size_t liveCount() const { return live_; }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  size_t live_ = 0;
};

// Resolves against the current context; null without one.
Object* ResolveObject(ObjectId id);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* object) { if (object) id_ = AsObject(object)->id(); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : id_(other.id()) {}

  T* get() const {
    if (!id_) return nullptr;
    Object* o = ResolveObject(id_);
    if (!o) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<T*>(o);
    } else {
      return dynamic_cast<T*>(o);
    }
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  ObjectId id() const { return id_; }
  void reset() { id_ = {}; }
  bool operator==(const Ref& other) const { return id_ == other.id_; }

 private:
  static const Object* AsObject(const T* object) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return object;
    } else {
      return dynamic_cast<const Object*>(object);
    }
  }
  ObjectId id_;
};

template <class T>
Ref<T> MakeRef(T* object) { return Ref<T>(object); }

}  // namespace engine
