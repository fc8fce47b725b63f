// Local notifications as the hub and the sender see them: started when the core is ready, rescheduled
// when the application loses focus. Times are seconds from 1970-01-01 of the device's local date and time.
#pragma once

#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/format/enum_names.h"

namespace tg {

// The names are translation-key prefixes and the notifications' intent data.
#define TG_NOTIFICATION_TYPES(X)                                                                           \
  X(none) X(canceled) X(push_update) X(push_retention_d28) X(push_retention_d14) X(push_retention_d7)      \
      X(push_retention_d5) X(push_retention_d3) X(push_retention_d1) X(push_league_end_in_hour_1)          \
          X(push_league_lost_upzone) X(push_league_outzone) X(testNotification)                            \
              X(push_league_lost_first_place) X(push_league_join_tournament) X(push_league_enter_outzone) \
                  X(push_league_tournament_is_over)
TG_ENUM(NotificationType, TG_NOTIFICATION_TYPES)

struct Notification {
  NotificationType pushType = NotificationType::none;
  std::string titleText;
  std::string subtitleText;
  std::string messageText;
  double pushTime = 0;
  std::string largeIcon;
  std::string smallIcon;
  int variant = 0;
  engine::CivilTime GetBestDateTime() const { return engine::CivilFromSeconds(pushTime); }
};

class ISLNController {
 public:
  virtual ~ISLNController() = default;
  // The given local day at the start of its weekday's most weighty reference session, else at 19:00.
  virtual engine::CivilTime GetOptimalTimeForPush(const engine::CivilTime& dateTime) = 0;
  // None before Init; a notification whose time is 0 comes as `canceled`.
  virtual std::optional<Notification> GetNotification(NotificationType notificationType) = 0;
  virtual std::string GetTranslate(const std::string& term) = 0;
  virtual void SendNotifications() = 0;
  virtual void Init() = 0;
  virtual bool IsInited() const = 0;
};

}  // namespace tg
