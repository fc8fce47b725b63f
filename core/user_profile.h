// The player's duel record, stored under "UserProfilePath"; what the backend holds for the signed-in
// user overwrites it.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/json/record.h"

namespace tg {

struct UserProfile {
  static constexpr const char* USER_PROFILE_PATH = "UserProfilePath";

  std::string username;
  int wins = 0;
  int loses = 0;
  int level = 0;
  int exp = 0;
  int rating = 1400;
  TG_RECORD(username, wins, loses, level, exp, rating)

  // A fresh record: the defaults overwritten by the stored JSON.
  static UserProfile Get();
  void Store() const;
  // Raised by SetName only.
  static engine::Event<>& OnUpdate();
  void SetName(const std::string& name);
  // Takes the keys present in `json`; unknown keys are ignored, missing ones keep their values.
  void UpdateProfile(std::string_view json);
  void SetRating(int value);
};

}  // namespace tg
