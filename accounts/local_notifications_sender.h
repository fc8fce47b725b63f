// Hands the planned notifications to the device's local notifications at every loss of focus, and
// reports once which notification opened the application.
#pragma once

#include <functional>
#include <optional>

#include "core/i_sln_controller.h"
#include "engine/core/event.h"
#include "platform/local_notifications.h"

namespace tg {

class ILocalNotificationSender {
 public:
  virtual ~ILocalNotificationSender() = default;
  virtual void SetupAndSend() = 0;
};

class LocalNotificationsSender final : public ILocalNotificationSender {
 public:
  static constexpr const char* kChannelId = "channel_id";
  static constexpr double kOpenReportDelay = 15;

  // What the sender reads of the run; the defaults are the hub's services and the stored records.
  struct Host {
    std::function<platform::ILocalNotifications*()> device;
    std::function<bool()> disableSLN;
    std::function<bool()> pushAllowed;
    std::function<bool()> useTestPush;
    std::function<void(const std::string& notificationType)> reportOpened;
  };
  static Host HubHost();

  explicit LocalNotificationsSender(ISLNController& planner, Host host = HubHost());

  void SetupAndSend() override;
  void CheckOnOpenNotification();
  void CreateChannel();
  void SetNotifications();
  void CreateAndNotification(NotificationType notificationType);
  void Callback();

  // The planned types, in their order; the test push comes after them when "UseTestPush" is on.
  static const NotificationType kPlanned[12];

 private:
  ISLNController& planner_;
  Host host_;
  platform::ILocalNotifications* subscribedTo_ = nullptr;
  engine::Subscription received_;
  int reportedOpening_ = 0;
};

}  // namespace tg
