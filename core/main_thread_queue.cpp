#include "core/main_thread_queue.h"

#include <atomic>
#include <mutex>

namespace tg {

namespace {
// The sender of the current instance. Other threads read it, so it lives behind a lock rather than in
// the engine context (which only the main thread may touch).
std::mutex gMutex;
engine::JobSender gSender;
}  // namespace

void MainThreadQueue::Awake() {
  std::lock_guard lock(gMutex);
  gSender = engine::MainThreadJobs::Current().sender();
}

void MainThreadQueue::OnDestroy() {
  std::lock_guard lock(gMutex);
  gSender = engine::JobSender();
}

void MainThreadQueue::AddJob(std::function<void()> callback) {
  engine::JobSender sender;
  {
    std::lock_guard lock(gMutex);
    sender = gSender;
  }
  sender.AddJob(std::move(callback));
}

engine::JobSender MainThreadQueue::sender() {
  std::lock_guard lock(gMutex);
  return gSender;
}

}  // namespace tg
