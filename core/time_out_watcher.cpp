/*
 * Runs a callback after a delay unless Cancel or the destructor kills the delayed call first, then
 * reports the time-out to analytics. The callback comes before the report, so the watcher's life
 * is checked on both sides of it.
 */
#include "core/time_out_watcher.h"

#include "core/analytics_controller.h"
#include "core/game_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace tg {

TimeOutWatcher::~TimeOutWatcher() {
  // Destruction can come after the engine has gone, when there is no tween manager to ask.
  if (tweenId && engine::Engine::Find()) engine::Tweens().Kill(tweenId);
}

void TimeOutWatcher::WatchTimeOut(const std::string& name, double seconds, std::function<void()> onTimeOut) {
  watcherName = name;
  std::weak_ptr<char> alive = alive_;
  tweenId =
      engine::Tween::DelayedCall(
          seconds,
          [this, alive, name, seconds, onTimeOut = std::move(onTimeOut)] {
            if (alive.expired()) return;
            engine::Log::Info(engine::Format("TimeOut for watcher [{0}] time:{1}", name, seconds));
            if (onTimeOut) onTimeOut();
            if (alive.expired()) return;  // onTimeOut may have ended the watcher's owner
            IAnalyticsController* analytics = analytics_;
            // The hub is looked up when the time runs out, not when the watch starts. With no
            // controller from either source, the time-out is only logged.
            if (!analytics)
              if (GameManager* hub = GameManager::Find()) analytics = hub->AnalyticsController();
            if (analytics)
              analytics->LogCustomEvent(AnalyticsEventName::timeOutWatch, AnalyticsData{{"name", name}});
          },
          /*unscaled=*/true)
          .id();
  engine::Log::Info("Start timeOutWatcher [" + name + "]");
}

void TimeOutWatcher::Cancel() {
  if (tweenId) engine::Tweens().Kill(tweenId);
  tweenId = 0;
  engine::Log::Info("Cancel timeOutWatcher [" + watcherName + "]");
}

}  // namespace tg
