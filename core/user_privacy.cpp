#include "core/user_privacy.h"

#include "core/stored_document.h"

namespace tg {

UserPrivacy UserPrivacy::GetSettings() {
  UserPrivacy privacy;
  LoadStoredRecord(kStorageKey, privacy);
  return privacy;
}

void UserPrivacy::Save() const {
  SaveStoredRecord(kStorageKey, *this);
}

void UserPrivacy::SetSettingsForChildren() {
  allowPersonalAd = false;
  allowCollectUserAnalytics = false;
  allowPushNotifications = false;
  Save();
}

}  // namespace tg
