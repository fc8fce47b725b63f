// A one-shot guard on an asynchronous step: when the step has not finished after the given seconds of
// real time, onTimeOut runs and the time-out is reported to analytics. The owner cancels the watcher
// when its step completes.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tg {

class IAnalyticsController;

class TimeOutWatcher {
 public:
  // analytics: where the time-out is reported; null: the hub's controller, when there is a hub.
  explicit TimeOutWatcher(IAnalyticsController* analytics = nullptr) : analytics_(analytics) {}
  ~TimeOutWatcher();
  TimeOutWatcher(const TimeOutWatcher&) = delete;
  TimeOutWatcher& operator=(const TimeOutWatcher&) = delete;

  // Watching again replaces the earlier watch.
  void WatchTimeOut(const std::string& watcherName, double seconds, std::function<void()> onTimeOut = {});
  void Cancel();

  std::string watcherName;
  int tweenId = 0;

 private:
  IAnalyticsController* analytics_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tg
