// The player's public identity: a name and an avatar, stored under "PlayerProfile" and copied to the
// backend through "setPlayerProfile" whenever it changed since the last accepted copy. A plain record,
// read anew on every access.
#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/json/json.h"
#include "engine/json/record.h"

namespace tg {

// The copy the backend receives; kept under "savedPlayerProfileBackend" once it accepted it.
struct PlayerProfileBackend {
  std::string username;
  int avatarId = 0;
  TG_RECORD(username, avatarId)

  engine::Json GetDataDictionary() const { return {{"username", username}, {"avatarId", avatarId}}; }
};

struct PlayerProfile {
  static constexpr const char* kKey = "PlayerProfile";
  static constexpr const char* kBackendKey = "savedPlayerProfileBackend";
  static constexpr const char* kGeneratedNameKey = "GenPlayerName";

  std::string username;
  int avatarId = 0;
  TG_RECORD(username, avatarId)

  // The stored record; an empty name is filled (the provider's local user, else a generated one) and
  // stored.
  static PlayerProfile Get();
  // Raised after every store.
  static engine::Event<>& OnUpdateProfile();

  void SetUsername(const std::string& name);
  void SetAvatarId(int id);
  // Writes the record, raises OnUpdateProfile and, with the backend on, copies it when the backend's copy
  // differs.
  void Store();
  void Restore(const PlayerProfile& other);

  bool IsPlayerProfileStoredInBackend() const;
  void SavePlayerProfileToBackend(std::function<void(bool)> onComplete) const;
  PlayerProfileBackend GetPlayerProfileBackend() const { return {username, avatarId}; }
  static bool CheckEqualProfile(const PlayerProfileBackend& a, const PlayerProfileBackend& b);
  // "player" and the last five hex digits of a new GUID; remembered under "GenPlayerName".
  static std::string GenPlayerName();
  bool IsPlayerNameGenerated() const;

  // Who writes the copy to the backend (the sign-in controller); none answers false.
  using BackendWriter = std::function<void(const PlayerProfileBackend&, std::function<void(bool)>)>;
  static void SetBackendWriter(BackendWriter writer);
  // The name of the provider's local user (Play Games); none, or an empty answer, gives a generated name.
  static void SetLocalUserName(std::function<std::string()> source);
};

}  // namespace tg
