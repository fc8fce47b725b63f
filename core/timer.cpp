/*
 * Derives a timer's state from the wall clock on each call, so nothing has to tick. A 60-second
 * timer started 75 seconds ago has 0 left and 75 passed.
 */
#include "core/timer.h"

#include <algorithm>

#include "core/time_service.h"
#include "core/timer_manager.h"

namespace tg {

double Timer::GetLeftTime() const {
  return std::max(0.0, duration - (TimeService::Now() - startTime));
}

bool Timer::IsTimeUp() const {
  return duration - (TimeService::Now() - startTime) <= 0;
}

double Timer::GetPassedTime() const {
  return TimeService::Now() - startTime;
}

void Timer::Remove() const {
  if (ITimerManager* manager = TimerManager::Find()) manager->RemoveTimer(ID);
}

}  // namespace tg
