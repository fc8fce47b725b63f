// Drives component callbacks: the update list, the start queue and deferred destruction.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Engine;
class Component;
class GameObject;

class SceneRuntime {
 public:
  explicit SceneRuntime(Engine& engine) : engine_(engine) {}

  // Brings a component's callback state in line with its object's activity and its enabled flag.
  void Refresh(Component* c);

  void RunStarts();
  void RunUpdate();
  void RunLateUpdate();
  void RunFixedUpdate();
  void RunDestroys();

  void QueueDestroy(GameObject* go, double delay);
  void QueueDestroy(Component* c);
  void DestroyNow(GameObject* go);
  void DestroyNow(Component* c);

  // A component freed while still listed (only on abnormal paths).
  void Forget(Component* c) { RemoveActive(c); }

  void BroadcastPause(bool paused);
  void BroadcastFocus(bool focused);
  void BroadcastQuit();

  size_t activeCount() const { return active_.size() - holes_; }
  // Components enabled since the last frame wait for their Start.
  bool startsPending() const { return !startQueue_.empty(); }
  // The game time (Time::time) of the earliest delayed destroy; +infinity without one.
  double nextDelayedDestroy() const;
  // Runs a callback, logging instead of letting an exception cross the frame.
  static void Guard(const char* what, Component* c, void (Component::*fn)());

 private:
  void Broadcast(const char* what, const std::function<void(Component*)>& fn);
  void AddActive(Component* c);
  void RemoveActive(Component* c);
  void Compact();
  template <class F>
  void ForEachActive(F&& f);

  Engine& engine_;
  std::vector<Component*> active_;
  size_t holes_ = 0;
  int iterating_ = 0;
  std::vector<ObjectId> startQueue_;
  std::vector<ObjectId> destroyQueue_;
  struct Delayed {
    ObjectId id;
    double at;
  };
  std::vector<Delayed> delayed_;
};

}  // namespace engine
