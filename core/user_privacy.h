// The player's privacy answers, stored under "UserPrivacy".
#pragma once

#include "engine/json/record.h"

namespace tg {

struct UserPrivacy {
  static constexpr const char* kStorageKey = "UserPrivacy";

  bool allowPersonalAd = true;
  bool allowCollectUserAnalytics = true;
  bool allowPushNotifications = true;
  bool gdprShown = false;
  int userAge = 0;
  TG_RECORD(allowPersonalAd, allowCollectUserAnalytics, allowPushNotifications, gdprShown, userAge)

  // A fresh record read from the store over the defaults.
  static UserPrivacy GetSettings();
  void Save() const;
  // Logs the record, then saves it.
  void Store() const;
  // Stores the age and reports it ("UserSetAge").
  void SetUserAge(int userAge);
  // Children get no personalised ads and no analytics collection, and the panel counts as answered; the
  // push consent stays the player's own.
  void SetSettingsForChildren();
};

}  // namespace tg
