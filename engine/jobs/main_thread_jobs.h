// Work handed to the main thread from any thread.
//
// The queue is drained in the frame's Jobs phase, before web replies are delivered (its hook is added
// first: the web client creates this service before its own hook). Jobs run oldest first, outside the
// lock; a job queued while the queue is being drained runs in the same frame. A job that throws is
// logged and the drain goes on.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/core/engine.h"

namespace engine {

// A handle to a context's queue that other threads may keep and use at any time: jobs sent after the
// context is gone are dropped.
class JobSender {
 public:
  JobSender() = default;
  // Thread-safe. False when the job was dropped (no queue, or its context is gone).
  bool AddJob(std::function<void()> job) const;

 private:
  friend class MainThreadJobs;
  struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> jobs;
    std::function<void()> wake;
    bool closed = false;
  };
  explicit JobSender(std::shared_ptr<Queue> queue) : queue_(std::move(queue)) {}
  std::shared_ptr<Queue> queue_;
};

class MainThreadJobs {
 public:
  explicit MainThreadJobs(Engine& engine);
  ~MainThreadJobs();
  MainThreadJobs(const MainThreadJobs&) = delete;
  MainThreadJobs& operator=(const MainThreadJobs&) = delete;

  // The current context's queue; main thread only (hand a sender() to other threads).
  static MainThreadJobs& Current();

  // Thread-safe while this context lives.
  void AddJob(std::function<void()> job) { sender_.AddJob(std::move(job)); }
  JobSender sender() const { return sender_; }

  // Runs every queued job, and those queued meanwhile. Called from the Jobs phase.
  void Drain();
  // Called on the sending thread after each job is queued: a front-end that sleeps between frames wakes
  // with it. Null: none.
  void SetWakeUp(std::function<void()> wake);

 private:
  Engine& engine_;
  JobSender sender_;
  Engine::HookId hook_ = 0;
  Engine::HookId wakeSource_ = 0;
};

}  // namespace engine
