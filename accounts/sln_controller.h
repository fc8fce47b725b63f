// Smart local notifications: every run of the app is recorded as a session, past days become the
// reference day of their weekday, and each reminder is planned at the start of the most weighty session
// of its weekday's reference day. League reminders follow the tournament's forecast instead.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "accounts/local_notifications_sender.h"
#include "accounts/sln_reference_days.h"
#include "accounts/value_variator.h"
#include "core/i_league_controller.h"
#include "core/i_sln_controller.h"
#include "engine/scene/component.h"

namespace tg {

// Calls onUpdate every updateFreq seconds of running (unscaled) time.
class SessionTimer final : public engine::Component {
 public:
  void Init(float updateFreq) { this->updateFreq = updateFreq; }
  void Update() override;

  std::function<void()> onUpdate;
  float updateFreq = 1;
  float timer = 0;
};

// Records the current run as one session in "Sessions".
class SLNSessionTimer {
 public:
  static constexpr float kUpdateFreq = 10;

  SLNSessionTimer();
  ~SLNSessionTimer();
  SLNSessionTimer(const SLNSessionTimer&) = delete;
  SLNSessionTimer& operator=(const SLNSessionTimer&) = delete;

  void UpdateCurrentSession();
  const Session& currentSession() const { return currentSession_; }

 private:
  void UpdateSessionList();

  Session currentSession_;
  engine::GameObject* object_ = nullptr;
};

enum class NotificationTextType { title = 0, subtitle = 1, message = 2 };
const char* ToString(NotificationTextType type);

class NotificationConstructor {
 public:
  // The core tournament's state, or none while no tournament runs.
  using TournamentSource = std::function<std::optional<CoreTournamentState>()>;

  NotificationConstructor(ISLNController& controller, TournamentSource tournament);

  Notification GetNotification(NotificationType notificationType);
  std::string GetNotificationText(NotificationType notificationType, NotificationTextType textType);
  std::string GetNotificationText(NotificationType notificationType, NotificationTextType textType,
                                  int variantID);
  // A local timestamp; 0 = not planned.
  double GetBestNotificationTime(NotificationType notificationType);

 private:
  double GetLeagueNotificationTime(NotificationType notificationType);

  ISLNController& controller_;
  TournamentSource tournament_;
};

class SLNController final : public ISLNController {
 public:
  // The hub's league controller's core tournament.
  static std::optional<CoreTournamentState> HubTournament();

  explicit SLNController(NotificationConstructor::TournamentSource tournament = HubTournament,
                         LocalNotificationsSender::Host senderHost = LocalNotificationsSender::HubHost());

  engine::CivilTime GetOptimalTimeForPush(const engine::CivilTime& dateTime) override;
  std::optional<Notification> GetNotification(NotificationType notificationType) override;
  std::string GetTranslate(const std::string& term) override;
  void SendNotifications() override;
  void Init() override;
  bool IsInited() const override { return inited; }

  ValueVariator* GetValueVariator() { return valueVariator_.get(); }
  const SLNSettings& settings() const { return notificationSettings; }
  SLNSessionTimer& sessionTimer() { return notificationTime; }

 private:
  LocalNotificationsSender localNotificationSender;
  NotificationConstructor notificationConstructor;
  SLNSessionTimer notificationTime;
  SLNSettings notificationSettings;
  std::unique_ptr<ValueVariator> valueVariator_;
  bool inited = false;
};

}  // namespace tg
