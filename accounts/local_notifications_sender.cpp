/*
 * Replaces the device's scheduled notifications with a fresh plan each time SetupAndSend runs. It
 * first looks at the notification that opened the application, then cancels, registers the
 * channel, schedules what the planner returns and subscribes to received notifications. The type
 * name travels out as intent data and comes back as the reported type when the player opens one.
 * Everything read from the run goes through Host, so the sender itself holds no direct tie to the
 * hub.
 */
#include "accounts/local_notifications_sender.h"

#include "accounts/sln_reference_days.h"
#include "core/analytics_controller.h"
#include "core/game_manager.h"
#include "core/options.h"
#include "core/user_privacy.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/tween/tween.h"
#include "platform/device.h"

namespace tg {

const NotificationType LocalNotificationsSender::kPlanned[12] = {
    NotificationType::push_retention_d1,          NotificationType::push_retention_d3,
    NotificationType::push_retention_d7,          NotificationType::push_retention_d14,
    NotificationType::push_retention_d28,         NotificationType::push_league_join_tournament,
    NotificationType::push_league_end_in_hour_1,  NotificationType::push_league_lost_first_place,
    NotificationType::push_league_lost_upzone,    NotificationType::push_league_enter_outzone,
    NotificationType::push_league_outzone,        NotificationType::push_league_tournament_is_over,
};

// Each function looks its service up when it is called, so building the host does not need the hub
// to exist yet.
LocalNotificationsSender::Host LocalNotificationsSender::HubHost() {
  Host h;
  h.device = [] { return platform::CurrentDevice().localNotifications.get(); };
  h.disableSLN = [] { return SLNSettings::GetSettings().disableSLN; };
  h.pushAllowed = [] { return UserPrivacy::GetSettings().allowPushNotifications; };
  h.useTestPush = [] {
    GameManager* hub = GameManager::Find();
    IOptions* options = hub ? hub->Options() : nullptr;
    return options && options->GetValue<bool>(OptionName::UseTestPush);
  };
  h.reportOpened = [](const std::string& notificationType) {
    IAnalyticsController* analytics = GameAnalytics();
    if (!analytics) return;
    AnalyticsData data;
    data.Set(AnalyticsDataName::notificationType, notificationType);
    const std::vector<ProviderName> amplitudeOnly{ProviderName::amplitude};
    analytics->LogCustomEvent(AnalyticsEventName::openedNotification, &data, &amplitudeOnly);
  };
  return h;
}

// The planner is held by reference and must outlive the sender.
LocalNotificationsSender::LocalNotificationsSender(ISLNController& planner, Host host)
    : planner_(planner), host_(std::move(host)) {}

// The order matters: cancelling before scheduling keeps repeated calls from piling up duplicates,
// and the channel is registered before notifications name it. The steps below use the device
// without a null check and rely on the one here.
void LocalNotificationsSender::SetupAndSend() {
  platform::ILocalNotifications* device = host_.device ? host_.device() : nullptr;
  if (!device) return;
  CheckOnOpenNotification();
  device->CancelAll();
  CreateChannel();
  SetNotifications();
  Callback();
}

void LocalNotificationsSender::CheckOnOpenNotification() {
  platform::ILocalNotifications* device = host_.device();
  std::optional<platform::NotificationIntent> intent = device->LastIntent();
  // The intent stays for the whole process: each opening is reported once, not at every loss of focus.
  if (!intent || intent->openingId == reportedOpening_) return;
  // Noted before the delay starts, so another loss of focus within those 15 seconds does not queue
  // the same report again.
  reportedOpening_ = intent->openingId;
  // The call holds copies of the report function and the type, not the sender, so it can run after
  // the sender is gone.
  engine::Tween::DelayedCall(
      kOpenReportDelay,
      [report = host_.reportOpened, type = intent->data] {
        if (report) report(type);
      },
      /*unscaled=*/true);
}

void LocalNotificationsSender::CreateChannel() {
  host_.device()->RegisterChannel({kChannelId, "Default Channel", "Generic notifications", 3});
}

// Both opt-outs return after SetupAndSend has cancelled the old plan, so nothing new replaces it.
// An unset host function blocks nothing, but it also adds no test push.
void LocalNotificationsSender::SetNotifications() {
  if (host_.disableSLN && host_.disableSLN()) {
    engine::Log::Info("Локальные уведомления отключены в настройках");
    return;
  }
  if (host_.pushAllowed && !host_.pushAllowed()) {
    engine::Log::Info("Local notifications are off: the player declined them");
    return;
  }
  for (NotificationType type : kPlanned) CreateAndNotification(type);
  if (host_.useTestPush && host_.useTestPush()) CreateAndNotification(NotificationType::testNotification);
}

void LocalNotificationsSender::CreateAndNotification(NotificationType notificationType) {
  std::optional<Notification> n = planner_.GetNotification(notificationType);
  // The planner may have nothing for a type or mark it canceled; either way the type is skipped
  // and the others go on.
  if (!n || n->pushType == NotificationType::canceled) return;
  platform::LocalNotification out;
  out.title = n->titleText;
  out.text = n->messageText;
  out.smallIcon = "icon_0";
  out.largeIcon = "icon_1";
  out.fireTime = LocalTimeService::ConvertFromUnixTimestamp(n->pushTime);
  // Comes back as the intent's data in CheckOnOpenNotification, so this text is what the opening
  // report names.
  out.intentData = ToString(n->pushType);
  host_.device()->Schedule(out, kChannelId);
}

void LocalNotificationsSender::Callback() {
  platform::ILocalNotifications* device = host_.device();
  if (subscribedTo_ == device) return;  // one handler for the run, however often focus is lost
  subscribedTo_ = device;
  // Assigning here replaces the subscription of an earlier device, if the device object has
  // changed.
  received_ = device->onReceived.Subscribe([](const platform::ReceivedNotification& n) {
    engine::Log::Info(engine::Format("Notification received : {0}.Title: {1}.Body: {2}.Channel: {3}", n.id,
                                     n.title, n.text, n.channel));
  });
}

}  // namespace tg
