/*
 * Starts, extends and queries boosters, with the named timer as the sole record of a running one.
 * Starting by type and gift draws a duration from the settings, writes the timer and then passes a
 * Booster to the other overload, which raises the event. The query functions read the timer again
 * on each call and keep no state of their own.
 */
#include "meta/boosters.h"

#include "core/timer_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "meta/boosters_settings.h"

namespace tg::Boosters {

namespace {

struct BoosterEvents {
  explicit BoosterEvents(engine::Engine&) {}
  engine::Event<Booster> start;
  engine::Event<BoosterType> end;
};

BoosterEvents& Events() {
  return engine::Engine::Current().Service<BoosterEvents>();
}

}  // namespace

void StartNewBooster(BoosterType boosterType, GiftType giftType) {
  if (boosterType == BoosterType::none) return;
  ITimerManager* timers = TimerManager::Find();
  if (!timers) {
    engine::Log::Error("Бустер без менеджера таймеров: " + GetBoosterTimerName(boosterType));
    return;
  }
  int duration = BoostersSettings::GetSettings().GetTimeByBoosterAndGiftType(boosterType, giftType);
  const std::string id = GetBoosterTimerName(boosterType);
  // Whole seconds left are added to the new duration: 120 drawn with 45.7 left gives 165. A timer
  // already up adds nothing.
  if (Timer* running = timers->GetTimerOrNull(id); running && !running->IsTimeUp())
    duration += static_cast<int>(running->GetLeftTime());
  timers->CreateTimerOrUpdateExists(id, duration);
  // Raised after the timer is written, so a listener that looks the timer up finds the new
  // duration.
  StartNewBooster(Booster{boosterType, static_cast<float>(duration)});
}

void StartNewBooster(const Booster& booster) {
  Events().start.Invoke(booster);
}

bool IsBoosterActive(BoosterType boosterType) {
  ITimerManager* timers = TimerManager::Find();
  Timer* timer = timers ? timers->GetTimerOrNull(GetBoosterTimerName(boosterType)) : nullptr;
  return timer && !timer->IsTimeUp();
}

bool IsAnyBoosterActive() {
  return IsBoosterActive(BoosterType::x2) || IsBoosterActive(BoosterType::discount);
}

std::string GetBoosterTimerName(BoosterType boosterType) {
  return engine::Format("{0}_Booster", ToString(boosterType));
}

engine::Event<Booster>& OnBoosterStart() {
  return Events().start;
}

engine::Event<BoosterType>& OnBoosterEnd() {
  return Events().end;
}

}  // namespace tg::Boosters
