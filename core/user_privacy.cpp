/*
 * Reads and writes the player's privacy answers as one stored record. Each setter changes its
 * fields in memory and then passes through Store, which writes all the fields, so a caller should
 * start from GetSettings, or the defaults replace the answers already saved.
 */
#include "core/user_privacy.h"

#include "core/analytics_controller.h"
#include "core/game_manager.h"
#include "core/stored_document.h"
#include "engine/core/log.h"
#include "engine/format/format.h"

namespace tg {

UserPrivacy UserPrivacy::GetSettings() {
  UserPrivacy privacy;
  LoadStoredRecord(kStorageKey, privacy);
  return privacy;
}

void UserPrivacy::Save() const {
  SaveStoredRecord(kStorageKey, *this);
}

void UserPrivacy::Store() const {
  engine::Log::Info("UserPrivacy updated: " + engine::ToJson(*this));
  Save();
}

void UserPrivacy::SetUserAge(int age) {
  engine::Log::Info(engine::Format("Игрок указал возраст:{0}", age));
  userAge = age;
  Store();
  // The age is already stored here, so without a controller only the event is skipped.
  if (IAnalyticsController* analytics = GameAnalytics()) {
    AnalyticsData data;
    data.Set(AnalyticsDataName::userAge, userAge);
    analytics->LogCustomEvent(AnalyticsEventName::UserSetAge, &data);
  }
}

void UserPrivacy::SetSettingsForChildren() {
  allowPersonalAd = false;
  allowCollectUserAnalytics = false;
  gdprShown = true;
  Store();
}

}  // namespace tg
