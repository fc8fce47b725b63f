// Named persistent timers, saved under "TimersData", and the one-second ticker that updates every
// registered listener.
//
// The ticker counts unscaled time, so slow motion and a time scale of 0 do not stop countdown labels. It
// runs only while a listener is registered; its first step, run when it starts, fires at once, and a
// long frame is caught up one update per frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/timer.h"
#include "engine/core/event.h"
#include "engine/format/enum_names.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace tg {

class TickerListener;

class ITickerListener {
 public:
  virtual ~ITickerListener() = default;
  virtual std::string GetId() const = 0;
  virtual void UpdateListener() = 0;
  // A timer with this id was removed.
  virtual void RemoveListener(const std::string& id) = 0;
};

#define TG_TIME_FORMATS(X) X(s) X(ms) X(hms) X(dhm) X(custom)
TG_ENUM(TimeFormat, TG_TIME_FORMATS)

class ITimerManager {
 public:
  virtual ~ITimerManager() = default;
  // Registers (once per listener) and then updates every registered listener at once.
  virtual void AddTickerListener(ITickerListener* listener) = 0;
  // Restarts the timer with this id from now, or appends a new one; saves and raises OnNewTimer.
  virtual Timer* CreateTimerOrUpdateExists(const std::string& id, double duration) = 0;
  // Valid until the timer is removed.
  virtual Timer* GetTimerOrNull(std::string_view id) = 0;
  virtual void RemoveTickerListener(ITickerListener* listener) = 0;
  virtual void RemoveTimer(const std::string& id) = 0;
  // A one-shot query: onUpdate with the formatted whole seconds left, then onTimesUp when none are left;
  // onTimerNotFound when there is no such timer.
  virtual void GetFormattedTimerByTimerID(const std::string& id, TimeFormat timeFormat,
                                          const std::function<void(const std::string&)>& onUpdate,
                                          const std::function<void()>& onTimesUp,
                                          const std::function<void()>& onTimerNotFound) = 0;
  virtual TickerListener* CreateObjectOfTickerListenerOrReturnExist(const std::string& id) = 0;
  virtual void DestroyTickerListener(const std::string& id) = 0;
  virtual engine::Event<Timer&>& OnNewTimer() = 0;
};

class TimerManager final : public engine::Component, public ITimerManager {
 public:
  static constexpr const char* kStorageKey = "TimersData";

  // The stored document: {"timers":[{"ID":..,"startTime":..,"duration":..}, ...]} in creation order.
  struct TimersData {
    std::vector<Timer> timers;
    TG_RECORD(timers)
  };

  // The timer manager of the current engine context (the most recently created live one), or null.
  static TimerManager* Find();

  void Awake() override;
  void OnDestroy() override;

  void AddTickerListener(ITickerListener* listener) override;
  Timer* CreateTimerOrUpdateExists(const std::string& id, double duration) override;
  Timer* GetTimerOrNull(std::string_view id) override;
  void RemoveTickerListener(ITickerListener* listener) override;
  void RemoveTimer(const std::string& id) override;
  void GetFormattedTimerByTimerID(const std::string& id, TimeFormat timeFormat,
                                  const std::function<void(const std::string&)>& onUpdate,
                                  const std::function<void()>& onTimesUp,
                                  const std::function<void()>& onTimerNotFound) override;
  TickerListener* CreateObjectOfTickerListenerOrReturnExist(const std::string& id) override;
  void DestroyTickerListener(const std::string& id) override;
  engine::Event<Timer&>& OnNewTimer() override { return onNewTimer_; }

  static std::string GetFormatTime(double seconds, TimeFormat timeFormat);

  // Updates every registered listener, the last registered first.
  void UpdateListeners();
  // Live timers in creation order; each keeps its address until it is removed.
  const std::vector<std::unique_ptr<Timer>>& timers() const { return timers_; }
  bool tickerRunning() const { return static_cast<bool>(ticker_); }
  // The stored form of the document.
  std::string ToJson() const;

 private:
  struct Registered {
    ITickerListener* listener;
    engine::ObjectId object;  // set when the listener is an engine object, so a dead one is skipped
  };
  engine::Routine Ticker();
  void Load();
  void SaveTimerData();
  TimersData ToDocument() const;
  ITickerListener* LiveAt(size_t index);

  std::vector<std::unique_ptr<Timer>> timers_;
  std::vector<Registered> tickerListeners_;
  engine::Event<Timer&> onNewTimer_;
  engine::RoutineHandle ticker_;
};

}  // namespace tg
