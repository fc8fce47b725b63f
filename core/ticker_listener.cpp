/*
 * Turns the timer manager's ticks into events for one named timer. It leaves the ticker when the
 * time runs out, its timer is removed or the object is disabled.
 */
#include "core/ticker_listener.h"

#include "engine/core/log.h"

namespace tg {

void TickerListener::Setup(const std::string& timerId) {
  id = timerId;
  // Registering also updates at once, so OnUpdate can fire before Setup returns.
  if (ITimerManager* manager = TimerManager::Find()) manager->AddTickerListener(this);
}

void TickerListener::UpdateListener() {
  ITimerManager* manager = TimerManager::Find();
  Timer* timer = manager ? manager->GetTimerOrNull(id) : nullptr;
  if (!timer) {
    engine::Log::Error("Не найден таймер id:" + id);
    return;
  }
  double left = timer->GetLeftTime();  // before the handlers, which may remove the timer
  OnUpdate.Invoke(*timer);
  if (left <= 0) {
    OnTime.Invoke();
    Unregister();
  }
}

void TickerListener::RemoveListener(const std::string& removedId) {
  // The manager announces each removed timer to all listeners, hence the comparison.
  if (removedId == id) Unregister();
}

void TickerListener::OnDisable() {
  Unregister();
}

void TickerListener::Unregister() {
  if (ITimerManager* manager = TimerManager::Find()) manager->RemoveTickerListener(this);
}

}  // namespace tg
