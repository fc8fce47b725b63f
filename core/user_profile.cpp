/*
 * Keeps the player's duel record in the store. Each Get returns a separate copy and Store writes
 * all of it, so of two copies held at once the last one stored wins.
 */
#include "core/user_profile.h"

#include "core/stored_document.h"
#include "engine/core/context_slot.h"
#include "engine/core/log.h"

namespace tg {

UserProfile UserProfile::Get() {
  UserProfile profile;
  LoadStoredRecord(USER_PROFILE_PATH, profile);
  return profile;
}

void UserProfile::Store() const {
  SaveStoredRecord(USER_PROFILE_PATH, *this);
}

namespace {
struct UserProfileEvents {
  engine::Event<> onUpdate;
};
}  // namespace

// The event belongs to the engine context, not to a profile, so a listener hears SetName on any
// copy.
engine::Event<>& UserProfile::OnUpdate() {
  return engine::PerContext<UserProfileEvents>().onUpdate;
}

void UserProfile::SetName(const std::string& name) {
  username = name;
  Store();
  OnUpdate()();
}

void UserProfile::UpdateProfile(std::string_view json) {
  if (!engine::FromJsonOverwrite(json, *this)) {
    engine::Log::Error("UserProfile: the backend's record is not a JSON object; the stored one stays");
    return;
  }
  Store();
}

void UserProfile::SetRating(int value) {
  rating = value;
  Store();
}

}  // namespace tg
