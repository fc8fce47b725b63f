/*
 * Owns the persistent timers and the one routine that updates their listeners about once a second.
 * Timer changes are saved at once, while listeners live only in memory. The routine starts with
 * the first listener and stops when the last one is removed. Listeners may join, leave or be
 * destroyed during a pass, so the loops recheck the list and go through LiveAt.
 */
#include "core/timer_manager.h"

#include <algorithm>
#include <cmath>

#include "core/stored_document.h"
#include "core/ticker_listener.h"
#include "core/time_service.h"
#include "engine/core/context_instance.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/format/invariant.h"
#include "engine/format/time_span.h"
#include "engine/scene/game_object.h"

namespace tg {

TimerManager* TimerManager::Find() {
  return engine::ContextInstance<TimerManager>::Find();
}

void TimerManager::Awake() {
  // Published before loading; Timer and the listeners reach the manager through Find.
  engine::ContextInstance<TimerManager>::Set(this);
  Load();
}

void TimerManager::OnDestroy() {
  engine::ContextInstance<TimerManager>::Clear(this);
}

void TimerManager::Load() {
  TimersData stored;
  LoadStoredRecord(kStorageKey, stored);
  timers_.clear();
  // Each timer has its own allocation, so pointers handed out stay valid as the vector grows.
  // Removing the timer or loading again ends them.
  for (Timer& t : stored.timers) timers_.push_back(std::make_unique<Timer>(std::move(t)));
}

TimerManager::TimersData TimerManager::ToDocument() const {
  TimersData doc;
  for (const auto& t : timers_) doc.timers.push_back(*t);
  return doc;
}

std::string TimerManager::ToJson() const {
  return engine::ToJson(ToDocument());
}

void TimerManager::SaveTimerData() {
  engine::Log::Info("Save timerData:" + SaveStoredRecord(kStorageKey, ToDocument()));
}

ITickerListener* TimerManager::LiveAt(size_t index) {
  const Registered& r = tickerListeners_[index];
  // The id is resolved before the pointer is used, so a destroyed engine object is never called. A
  // listener that is not an engine object has no id to check and must remove itself before it
  // dies.
  if (r.object && !engine::ResolveObject(r.object)) return nullptr;
  return r.listener;
}

void TimerManager::AddTickerListener(ITickerListener* listener) {
  if (!listener) return;
  for (const Registered& r : tickerListeners_)
    if (r.listener == listener) return;
  auto* object = dynamic_cast<engine::Object*>(listener);
  tickerListeners_.push_back({listener, object ? object->id() : engine::ObjectId{}});
  // The handle can outlast its routine, so it is not enough to test that it is set.
  if (!ticker_ || !engine::Engine::Current().routines().IsRunning(ticker_)) {
    ticker_ = {};
    ticker_ = StartRoutine(Ticker());
  }
  // Updates every listener, not just the new one, and can run inside another pass when a handler
  // adds a listener.
  UpdateListeners();
}

void TimerManager::RemoveTickerListener(ITickerListener* listener) {
  auto it = std::find_if(tickerListeners_.begin(), tickerListeners_.end(),
                         [&](const Registered& r) { return r.listener == listener; });
  if (it == tickerListeners_.end()) return;
  tickerListeners_.erase(it);
  if (tickerListeners_.empty() && ticker_) {
    StopRoutine(ticker_);
    ticker_ = {};
  }
}

void TimerManager::UpdateListeners() {
  // The list is read afresh at each step: a listener may leave during its own update.
  for (size_t i = tickerListeners_.size(); i-- > 0;) {
    // One update may remove several listeners, leaving the index past the end. Going backwards
    // means erasing an entry does not shift those still to be visited.
    if (i >= tickerListeners_.size()) continue;
    if (ITickerListener* l = LiveAt(i)) {
      l->UpdateListener();
    } else {
      tickerListeners_.erase(tickerListeners_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

engine::Routine TimerManager::Ticker() {
  // Starting at 1 makes the first step update immediately.
  float t = 1;
  while (true) {
    t += static_cast<float>(engine::Time::unscaledDeltaTime());
    if (t >= 1) {
      UpdateListeners();
      // Carries the excess over, so 1.02 leaves 0.02. After a 3.5-second frame 2.5 remains, and
      // the next two frames update as well to catch up.
      t = std::fabs(1 - t);
    }
    co_await engine::NextFrame();
  }
}

Timer* TimerManager::CreateTimerOrUpdateExists(const std::string& id, double duration) {
  Timer* timer = GetTimerOrNull(id);
  if (timer) {
    engine::Log::Info("Update timer " + id);
    // An existing timer restarts from now with the new duration; its elapsed time is dropped.
    timer->Update(TimeService::Now(), duration);
  } else {
    engine::Log::Info("Create timer " + id);
    auto made = std::make_unique<Timer>();
    made->ID = id;
    made->startTime = TimeService::Now();
    made->duration = duration;
    timer = made.get();
    timers_.push_back(std::move(made));
  }
  SaveTimerData();
  onNewTimer_.Invoke(*timer);
  return timer;
}

Timer* TimerManager::GetTimerOrNull(std::string_view id) {
  for (const auto& t : timers_)
    if (t->ID == id) return t.get();
  return nullptr;
}

void TimerManager::RemoveTimer(const std::string& idRef) {
  std::string id = idRef;  // the caller's text may live in the timer being removed
  auto it = std::find_if(timers_.begin(), timers_.end(), [&](const auto& t) { return t->ID == id; });
  if (it == timers_.end()) return;
  timers_.erase(it);
  engine::Log::Info("Timer " + id + " удалён");
  // The timer is gone and the change stored before listeners hear of it, so looking it up from
  // RemoveListener finds nothing.
  SaveTimerData();
  for (size_t i = tickerListeners_.size(); i-- > 0;) {
    if (i >= tickerListeners_.size()) continue;
    if (ITickerListener* l = LiveAt(i)) l->RemoveListener(id);
  }
}

void TimerManager::GetFormattedTimerByTimerID(const std::string& id, TimeFormat timeFormat,
                                              const std::function<void(const std::string&)>& onUpdate,
                                              const std::function<void()>& onTimesUp,
                                              const std::function<void()>& onTimerNotFound) {
  Timer* timer = GetTimerOrNull(id);
  if (!timer) {
    engine::Log::Info("Таймер " + id + " не найден");
    if (onTimerNotFound) onTimerNotFound();
    return;
  }
  // Whole seconds decide here: with 0.9 seconds left the text shows 0 and onTimesUp is called.
  double left = std::floor(std::max(0.0, timer->duration - (TimeService::Now() - timer->startTime)));
  if (onUpdate) onUpdate(GetFormatTime(left, timeFormat));
  if (onTimesUp && left <= 0) onTimesUp();
}

TickerListener* TimerManager::CreateObjectOfTickerListenerOrReturnExist(const std::string& id) {
  // Finds only listeners still on the ticker; for one that has left, a new object is made.
  for (size_t i = 0; i < tickerListeners_.size(); ++i) {
    auto* ticker = dynamic_cast<TickerListener*>(LiveAt(i));
    if (ticker && ticker->GetId() == id) return ticker;
  }
  auto* object = engine::GameObject::Create("tickerListener_" + id, gameObject());
  auto* listener = object->AddComponent<TickerListener>();
  listener->Setup(id);
  return listener;
}

void TimerManager::DestroyTickerListener(const std::string& id) {
  for (size_t i = 0; i < tickerListeners_.size(); ++i) {
    ITickerListener* l = LiveAt(i);
    if (!l || l->GetId() != id) continue;
    // Only components are destroyed; any other listener with this id stays registered.
    if (auto* component = dynamic_cast<engine::Component*>(l))
      engine::DestroyImmediate(component->gameObject());
    // Stops at the first match, since destroying it can change the list being walked.
    return;
  }
}

std::string TimerManager::GetFormatTime(double seconds, TimeFormat timeFormat) {
  switch (timeFormat) {
    case TimeFormat::s:
      return engine::FormatTimeSpan(seconds, "ss");
    case TimeFormat::ms:
      return engine::FormatTimeSpan(seconds, "mm\\:ss");
    case TimeFormat::hms:
      return engine::FormatTimeSpan(seconds, "hh\\:mm\\:ss");
    case TimeFormat::dhm:
      // Backslashes mark literal characters: 93784 seconds gives 1D:02h:03m.
      return engine::FormatTimeSpan(seconds, "d\\D\\:hh\\h\\:mm\\m");
    // The custom format lands here and gives the plain number.
    default:
      return engine::ToString(seconds);
  }
}

}  // namespace tg
