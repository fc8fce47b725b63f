// The device's local notifications: channels, scheduled notifications, the notification that opened the
// application and those that arrive while it runs. The desktop has no notification service, so the
// stand-in keeps what is scheduled for tests and the developer view, and a developer can open the game
// "from" a notification.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/event.h"

namespace platform {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;
};

struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  // Local date and time of the device at which it fires.
  engine::CivilTime fireTime;
  std::string intentData;
};

struct ReceivedNotification {
  int id = 0;
  std::string title;
  std::string text;
  std::string channel;
};

// The notification whose tap opened the application; each opening has its own number.
struct NotificationIntent {
  std::string data;
  int openingId = 0;
};

class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // The notification's id.
  virtual int Schedule(const LocalNotification& notification, const std::string& channelId) = 0;
  virtual void CancelAll() = 0;
  // The notification that opened the application last; it stays while the process runs.
  virtual std::optional<NotificationIntent> LastIntent() const = 0;
  // A notification that fires while the application runs.
  engine::Event<const ReceivedNotification&> onReceived;
};

class RecordingLocalNotifications final : public ILocalNotifications {
 public:
  struct Scheduled {
    int id = 0;
    std::string channel;
    LocalNotification notification;
  };

  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const LocalNotification& notification, const std::string& channelId) override;
  void CancelAll() override;
  std::optional<NotificationIntent> LastIntent() const override { return lastIntent_; }

  // As if the player had tapped a notification with this intent data to open the application.
  void OpenFromNotification(const std::string& intentData) {
    lastIntent_ = NotificationIntent{intentData, ++openings_};
  }
  // Fires a scheduled notification now (onReceived); false when no such id is scheduled.
  bool Deliver(int id);

  const std::vector<Scheduled>& scheduled() const { return scheduled_; }
  const std::vector<NotificationChannel>& channels() const { return channels_; }
  int cancelCount() const { return cancelCount_; }

 private:
  std::vector<Scheduled> scheduled_;
  std::vector<NotificationChannel> channels_;
  std::optional<NotificationIntent> lastIntent_;
  int openings_ = 0;
  int nextId_ = 1;
  int cancelCount_ = 0;
};

}  // namespace platform
