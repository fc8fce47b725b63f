/*
 * Passes callables from any thread to the one that drains them, through a mutex-guarded queue
 * shared by MainThreadJobs and its senders. The constructor hooks Drain into the engine's frame
 * and reports pending work as a wake time. The destructor removes both and closes the queue, so a
 * sender that outlives it gets false.
 */
#include "engine/jobs/main_thread_jobs.h"

#include <exception>
#include <limits>
#include <string>

#include "engine/core/log.h"

namespace engine {

bool JobSender::AddJob(std::function<void()> job) const {
  if (!queue_ || !job) return false;
  std::function<void()> wake;
  {
    std::lock_guard<std::mutex> lock(queue_->mutex);
    if (queue_->closed) return false;
    queue_->jobs.push_back(std::move(job));
    // Copied under the lock but called after its release, so the callback may itself queue a job
    // without deadlocking on the mutex.
    wake = queue_->wake;
  }
  if (wake) wake();
  return true;
}

MainThreadJobs::MainThreadJobs(Engine& engine)
    : engine_(engine), sender_(std::make_shared<JobSender::Queue>()) {
  hook_ = engine_.AddHook(Phase::Jobs, [this] { Drain(); });
  // Pending work is due at the current time; an empty queue gives infinity, so it asks for no
  // wake-up.
  wakeSource_ = engine_.AddWakeSource([q = sender_.queue_, &engine] {
    std::lock_guard<std::mutex> lock(q->mutex);
    return q->jobs.empty() ? std::numeric_limits<double>::infinity() : engine.time().unscaledTime;
  });
}

MainThreadJobs::~MainThreadJobs() {
  engine_.RemoveHook(hook_);
  engine_.RemoveWakeSource(wakeSource_);
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard<std::mutex> lock(sender_.queue_->mutex);
    sender_.queue_->closed = true;
    sender_.queue_->wake = nullptr;
    dropped.swap(sender_.queue_->jobs);
  }
  // `dropped` is destroyed here, outside the lock: a job's captures may do anything in their destructors.
}

MainThreadJobs& MainThreadJobs::Current() {
  return Engine::Current().Service<MainThreadJobs>();
}

void MainThreadJobs::SetWakeUp(std::function<void()> wake) {
  std::lock_guard<std::mutex> lock(sender_.queue_->mutex);
  sender_.queue_->wake = std::move(wake);
}

void MainThreadJobs::Drain() {
  JobSender::Queue& q = *sender_.queue_;
  for (;;) {
    std::function<void()> job;
    {
      std::lock_guard<std::mutex> lock(q.mutex);
      if (q.jobs.empty()) return;
      job = std::move(q.jobs.front());
      // Removed before it runs, so a job that throws is not run again.
      q.jobs.pop_front();
    }
    try {
      job();
    } catch (const std::exception& e) {
      Log::Error(std::string("Main-thread job failed: ") + e.what());
    } catch (...) {
      Log::Error("Main-thread job failed with an unknown exception");
    }
  }
}

}  // namespace engine
