/*
 * Awake compares the context's running platform with the configured one and raises the matching
 * event, so the platform must be set before the component wakes.
 */
#include "ui/turn_by_platform.h"

#include "engine/core/context_slot.h"

namespace tg {

std::optional<TurnByPlatform::Platform>& TurnByPlatform::runningPlatform() {
  return engine::PerContext<std::optional<Platform>>();
}

void TurnByPlatform::Awake() {
  std::optional<Platform> running = runningPlatform();
  if (!running) return;
  (*running == turnSetts.platform ? turnSetts.onPlatform : turnSetts.onOtherPlatform).Invoke();
}

}  // namespace tg
