/*
 * Shows a named timer's remaining time on each tick of the timer manager and raises onTimerIsUp
 * when it reaches zero.
 */
#include "core/timer_listener.h"

#include <algorithm>

#include "core/proxy.h"
#include "core/time_service.h"
#include "engine/format/invariant.h"
#include "engine/ui/text.h"

namespace tg {

void TimerListener::Start() {
  if (!waitForSetup) Run();
}

void TimerListener::OnDisable() {
  if (ITimerManager* manager = TimerManager::Find()) manager->RemoveTickerListener(this);
}

void TimerListener::Setup(const std::string& timerId) {
  id = timerId;
  Run();
}

void TimerListener::Run() {
  ITimerManager* manager = TimerManager::Find();
  Timer* timer = manager ? manager->GetTimerOrNull(id) : nullptr;
  // A missing or finished timer is never joined, so neither the text nor onTimerIsUp is touched
  // for it. Joining updates the text at once.
  if (timer && timer->duration - (TimeService::Now() - timer->startTime) > 0)
    manager->AddTickerListener(this);
}

void TimerListener::Show(const std::string& text) {
  if (timerText) timerText->SetText(text);
}

void TimerListener::UpdateListener() {
  ITimerManager* manager = TimerManager::Find();
  Timer* timer = manager ? manager->GetTimerOrNull(id) : nullptr;
  if (!timer) return;  // the text keeps its last value
  double remaining = std::max(0.0, timer->duration - (TimeService::Now() - timer->startTime));
  if (timeFormat == TimeFormat::custom) {
    if (remaining <= 0)
      Show(Translate("awaitingResults"));
    else
      Show(remainingTimeText ? remainingTimeText(remaining) : engine::ToString(remaining));
  } else {
    Show(TimerManager::GetFormatTime(remaining, timeFormat));
  }
  // The exact comparison works because max above yields precisely 0 once time is up.
  if (remaining == 0) {
    // Leaves before raising the event, so a handler that restarts the timer can register this
    // listener again.
    manager->RemoveTickerListener(this);
    onTimerIsUp.Invoke();
  }
}

}  // namespace tg
