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
  // Children get no personalised ads, no analytics collection and no pushes.
  void SetSettingsForChildren();
};

}  // namespace tg
