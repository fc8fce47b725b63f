/*
 * Keeps channels and scheduled notifications in memory; nothing fires by itself, only through
 * Deliver.
 */
#include "platform/local_notifications.h"

#include <algorithm>


namespace platform {

void RecordingLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  auto same = [&](const NotificationChannel& c) { return c.id == channel.id; };
  if (auto it = std::find_if(channels_.begin(), channels_.end(), same); it != channels_.end())
    *it = channel;
  else
    channels_.push_back(channel);
}

int RecordingLocalNotifications::Schedule(const LocalNotification& notification, const std::string& channelId) {
  int id = nextId_++;
  scheduled_.push_back({id, channelId, notification});
  return id;
}

void RecordingLocalNotifications::CancelAll() {
  // nextId_ runs on, so an id from before the cancel is not handed out again.
  scheduled_.clear();
  ++cancelCount_;
}

bool RecordingLocalNotifications::Deliver(int id) {
  auto it = std::find_if(scheduled_.begin(), scheduled_.end(), [id](const Scheduled& s) { return s.id == id; });
  if (it == scheduled_.end()) return false;
  // Copied before erase invalidates the iterator, and erased before the event, so a handler may
  // schedule or cancel freely.
  ReceivedNotification received{it->id, it->notification.title, it->notification.text, it->channel};
  scheduled_.erase(it);
  onReceived.Invoke(received);
  return true;
}

}  // namespace platform
