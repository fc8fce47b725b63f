/*
 * Schedules the events on a game-time delay, automatically on the first enable only if autoExecute
 * is set.
 */
#include "ui/delay_executor.h"

#include "engine/tween/tween.h"

namespace tg {

void DelayExecutor::OnEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  if (autoExecute) Execute(delay);
}

void DelayExecutor::Execute(float d) {
  // A newer call replaces the stored id, so Cancel cannot reach older ones; they still check
  // turnedOff when due.
  currentId = engine::Tween::DelayedCall(
                  d,
                  [this] {
                    if (!turnedOff) events.Invoke();
                  },
                  false, this)
                  .id();
}

void DelayExecutor::Cancel() {
  if (currentId) engine::Tweens().Kill(currentId);
  currentId = 0;
}

void DelayExecutor::Turn(bool on) {
  if (!on) Cancel();
  turnedOff = !on;
}

}  // namespace tg
