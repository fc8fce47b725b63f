/*
 * Reads the profile from storage into a plain value, fills a missing name and sends changes on to
 * the backend. Setters change the value they are called on and end in Store, which saves, raises
 * the update event and, with the backend on, compares the profile with the last accepted copy. The
 * event, the backend writer and the local name source are shared through the per-context
 * ProfileContext, since profile values come and go.
 */
#include "core/player_profile.h"

#include "core/multiplayer_settings.h"
#include "core/my_debug.h"
#include "core/stored_document.h"
#include "engine/core/context_slot.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/guid.h"
#include "engine/text/letter_case.h"

namespace tg {

namespace {

struct ProfileContext {
  engine::Event<> onUpdate;
  PlayerProfile::BackendWriter writer;
  std::function<std::string()> localUserName;
};

ProfileContext& Context() {
  return engine::PerContext<ProfileContext>();
}

std::string LocalUserName() {
  const auto& source = Context().localUserName;
  return source ? source() : std::string();
}

}  // namespace

PlayerProfile PlayerProfile::Get() {
  PlayerProfile profile;
  LoadStoredRecord(kKey, profile);
  // With a name present nothing is written; otherwise this read also stores the profile and raises
  // the update event.
  if (!profile.username.empty()) return profile;
  // The generated name and the profile that takes it are written together.
  engine::PrefsBatch batch;
  std::string name = LocalUserName();
  // The word "uninitialized", in any letter case, counts as no name.
  if (name.empty() || engine::ToLowerUtf8(name) == "uninitialized") name = GenPlayerName();
  profile.username = name;
  profile.Store();
  return profile;
}

engine::Event<>& PlayerProfile::OnUpdateProfile() {
  return Context().onUpdate;
}

void PlayerProfile::SetUsername(const std::string& name) {
  username = name;
  Store();
}

void PlayerProfile::SetAvatarId(int id) {
  avatarId = id;
  Store();
}

void PlayerProfile::Store() {
  // Must precede the event: a listener that calls Get then finds the name already stored and does
  // not generate another.
  SaveStoredRecord(kKey, *this);
  OnUpdateProfile()();
  if (!MultiplayerSettings::GetSettings().IsBackendActive()) return;
  engine::Log::Error("Профайл обновлён и требует сохранения в БД");
  if (!IsPlayerProfileStoredInBackend()) SavePlayerProfileToBackend(nullptr);
}

// Sets both fields before one Store, so listeners get a single event and never a half-restored
// profile.
void PlayerProfile::Restore(const PlayerProfile& other) {
  username = other.username;
  avatarId = other.avatarId;
  Store();
}

bool PlayerProfile::IsPlayerProfileStoredInBackend() const {
  PlayerProfileBackend saved;
  LoadStoredRecord(kBackendKey, saved);
  return CheckEqualProfile(saved, GetPlayerProfileBackend());
}

void PlayerProfile::SavePlayerProfileToBackend(std::function<void(bool)> onComplete) const {
  // The writer may answer after this profile value is gone, so the callback holds its own copy and
  // does not use the object. It also records exactly what was sent, even if the profile has
  // changed since.
  PlayerProfileBackend copy = GetPlayerProfileBackend();
  const BackendWriter& writer = Context().writer;
  if (!writer) {
    if (onComplete) onComplete(false);
    return;
  }
  writer(copy, [copy, onComplete](bool ok) {
    if (ok) {
      MyDebug::Log("Профиль игрока успешно сохранён в БД", MyDebug::LogType::multiplayer);
      // Recorded only on success; after a failure the copies still differ, and the next Store
      // tries again.
      SaveStoredRecord(kBackendKey, copy);
    }
    if (onComplete) onComplete(ok);
  });
}

bool PlayerProfile::CheckEqualProfile(const PlayerProfileBackend& a, const PlayerProfileBackend& b) {
  return a.username == b.username && a.avatarId == b.avatarId;
}

std::string PlayerProfile::GenPlayerName() {
  const std::string guid = engine::NewGuid();
  // A GUID ending in 3f9a1 gives "player3f9a1".
  std::string name = "player" + guid.substr(guid.size() - 5);
  engine::PlayerPrefs::SetString(kGeneratedNameKey, name);
  return name;
}

// Compares texts only: a rename makes it false, and setting the generated name again makes it
// true.
bool PlayerProfile::IsPlayerNameGenerated() const {
  return username == engine::PlayerPrefs::GetString(kGeneratedNameKey, "");
}

void PlayerProfile::SetBackendWriter(BackendWriter writer) {
  Context().writer = std::move(writer);
}

void PlayerProfile::SetLocalUserName(std::function<std::string()> source) {
  Context().localUserName = std::move(source);
}

}  // namespace tg
