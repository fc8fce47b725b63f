// Callback lists.
//
// Raising iterates a snapshot: a handler may remove itself (or others) while the event runs, and a
// handler added during a raise runs from the next raise on. A handler bound to a target object is
// dropped silently once that object is gone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

using HandlerId = uint64_t;

// Removes its handler when destroyed or reset; outliving the event is harmless.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> remove) : remove_(std::move(remove)) {}
  Subscription(Subscription&& o) noexcept : remove_(std::exchange(o.remove_, nullptr)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      reset();
      remove_ = std::exchange(o.remove_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  void reset() {
    if (auto r = std::exchange(remove_, nullptr)) r();
  }
  explicit operator bool() const { return remove_ != nullptr; }

 private:
  std::function<void()> remove_;
};

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  HandlerId Add(Fn fn) { return AddImpl(ObjectId{}, std::move(fn)); }
  // The handler is dropped once `target` is destroyed.
  HandlerId Add(const Object* target, Fn fn) {
    return AddImpl(target ? target->id() : ObjectId{}, std::move(fn));
  }
  [[nodiscard]] Subscription Subscribe(Fn fn) { return MakeSubscription(Add(std::move(fn))); }
  [[nodiscard]] Subscription Subscribe(const Object* target, Fn fn) {
    return MakeSubscription(Add(target, std::move(fn)));
  }

  bool Remove(HandlerId id) {
    auto& hs = state_->handlers;
    for (auto it = hs.begin(); it != hs.end(); ++it) {
      if (it->id == id) {
        hs.erase(it);
        return true;
      }
    }
    return false;
  }
  void Clear() { state_->handlers.clear(); }
  // Replaces every handler with this one (the `event = handler` of the callers).
  Event& operator=(Fn fn) {
    Clear();
    if (fn) Add(std::move(fn));
    return *this;
  }

  size_t count() const { return state_->handlers.size(); }
  bool empty() const { return state_->handlers.empty(); }

  void Invoke(Args... args) const {
    if (state_->handlers.empty()) return;
    // Keep the state alive: a handler may destroy the object that owns this event.
    std::shared_ptr<State> keep = state_;
    std::vector<Handler> snapshot = keep->handlers;
    bool pruned = false;
    for (const Handler& h : snapshot) {
      if (h.target && !ResolveObject(h.target)) {
        pruned = true;
        continue;
      }
      (*h.fn)(args...);
    }
    if (pruned) {
      std::erase_if(keep->handlers, [](const Handler& h) { return h.target && !ResolveObject(h.target); });
    }
  }
  void operator()(Args... args) const { Invoke(args...); }

  // The handlers present now, as one callable: a handler added later is not in it, one bound to a
  // target that is gone by the call is skipped.
  Fn Snapshot() const {
    auto handlers = std::make_shared<const std::vector<Handler>>(state_->handlers);
    return [handlers](Args... args) {
      for (const Handler& h : *handlers) {
        if (h.target && !ResolveObject(h.target)) continue;
        (*h.fn)(args...);
      }
    };
  }

 private:
  struct Handler {
    HandlerId id;
    ObjectId target;
    std::shared_ptr<Fn> fn;
  };
  struct State {
    std::vector<Handler> handlers;
    HandlerId next = 1;
  };

  HandlerId AddImpl(ObjectId target, Fn fn) {
    HandlerId id = state_->next++;
    state_->handlers.push_back({id, target, std::make_shared<Fn>(std::move(fn))});
    return id;
  }
  Subscription MakeSubscription(HandlerId id) {
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto s = weak.lock()) {
        std::erase_if(s->handlers, [id](const Handler& h) { return h.id == id; });
      }
    });
  }

  std::shared_ptr<State> state_;
};

}  // namespace engine
