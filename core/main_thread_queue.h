// Work from other threads for the main thread. The engine's job queue drains it every frame, oldest
// first; a job queued while the queue runs is run in the same frame.
#pragma once

#include <functional>

#include "engine/jobs/main_thread_jobs.h"
#include "engine/scene/component.h"

namespace tg {

class MainThreadQueue final : public engine::Component {
 public:
  // Thread-safe once the component has been created on the main thread; dropped silently when the
  // context has ended (or before any queue was created).
  static void AddJob(std::function<void()> callback);
  // A handle for other threads to keep.
  static engine::JobSender sender();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace tg
