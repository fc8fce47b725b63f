/*
 * Checks how a player's name and avatar are made, stored locally and copied to a backend. A
 * profile is read with Get, and a setter stores it and raises the update event. With the backend
 * on, the store also hands a copy to the writer. The copy counts as saved once the writer's
 * callback reports true, and later stores are compared with that saved copy.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "core/multiplayer_settings.h"
#include "core/player_profile.h"
#include "engine/json/json.h"
#include "engine/prefs/player_prefs.h"
#include "engine/testing/world.h"

namespace tg {
namespace {

class PlayerProfileTest : public ::testing::Test {
 protected:
  // A backend writer that records each copy and keeps its answer for the test to give.
  void ServeBackend() {
    MultiplayerSettings::TurnDevBackend(true);
    PlayerProfile::SetBackendWriter([this](const PlayerProfileBackend& copy, std::function<void(bool)> done) {
      sent.push_back(copy);
      // Holding the callback lets a test choose when and how the backend replies. It stays empty
      // until a copy is sent, and calling an empty std::function throws, so a test must first see
      // something in sent.
      answer = std::move(done);
    });
  }
  static PlayerProfileBackend Saved() {
    const std::string text = engine::PlayerPrefs::GetString("savedPlayerProfileBackend", "");
    // Missing or unreadable text gives a default copy, so a comparison fails cleanly instead of
    // reading an empty optional.
    return engine::FromJson<PlayerProfileBackend>(text).value_or(PlayerProfileBackend{});
  }

  engine::testing::World world;
  std::vector<PlayerProfileBackend> sent;
  std::function<void(bool)> answer;
};

TEST_F(PlayerProfileTest, AFreshInstallGetsAGeneratedNameStoredTwice) {
  const PlayerProfile profile = PlayerProfile::Get();
  // regex_match must cover the whole name: "player" and exactly five lower-case hex digits, as in
  // player0a1f3.
  EXPECT_TRUE(std::regex_match(profile.username, std::regex("player[0-9a-f]{5}"))) << profile.username;
  EXPECT_EQ(engine::PlayerPrefs::GetString("GenPlayerName", ""), profile.username);
  auto stored = engine::FromJson<PlayerProfile>(engine::PlayerPrefs::GetString("PlayerProfile", ""));
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->username, profile.username);
  EXPECT_TRUE(profile.IsPlayerNameGenerated());
  // Made once: the next read finds the stored name.
  EXPECT_EQ(PlayerProfile::Get().username, profile.username);
}

TEST_F(PlayerProfileTest, TheProvidersLocalNameIsTakenUnlessEmptyOrUninitialized) {
  struct Case {
    const char* local;
    bool generated;
  } cases[] = {
      {"Marina", false}, {"", true}, {"Uninitialized", true}, {"UNINITIALIZED", true}, {"uninit", false}};
  for (const Case& c : cases) {
    // Without this, Get would find the name stored by the previous case and the provider's answer
    // would not matter.
    engine::PlayerPrefs::DeleteKey("PlayerProfile");
    PlayerProfile::SetLocalUserName([&] { return std::string(c.local); });
    const std::string name = PlayerProfile::Get().username;
    if (c.generated) {
      EXPECT_TRUE(std::regex_match(name, std::regex("player[0-9a-f]{5}"))) << c.local << " -> " << name;
    } else {
      EXPECT_EQ(name, c.local);
    }
  }
}

TEST_F(PlayerProfileTest, AStoreSendsOnlyWhatTheBackendDoesNotHoldYet) {
  ServeBackend();
  int updates = 0;
  auto sub = PlayerProfile::OnUpdateProfile().Subscribe([&] { ++updates; });
  PlayerProfile profile = PlayerProfile::Get();
  profile.SetUsername("Marina");
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().username, "Marina");
  EXPECT_TRUE(world.Logged("Профайл обновлён и требует сохранения в БД"));

  // Refused: nothing is marked as copied, so the next store sends again.
  answer(false);
  EXPECT_FALSE(profile.IsPlayerProfileStoredInBackend());
  // Compared with a count taken here, because earlier stores may have sent a varying number of
  // copies.
  const size_t before = sent.size();
  profile.SetAvatarId(4);
  // The new copy goes out with the refused name still in it, which is why both fields appear in
  // the saved copy below.
  ASSERT_EQ(sent.size(), before + 1);
  answer(true);
  EXPECT_TRUE(world.Logged("Профиль игрока успешно сохранён в БД"));
  EXPECT_EQ(Saved().username, "Marina");
  EXPECT_EQ(Saved().avatarId, 4);

  // The same name and avatar again: the event still fires, nothing is sent.
  const int updatesBefore = updates;
  profile.SetAvatarId(4);
  EXPECT_EQ(updates, updatesBefore + 1);
  EXPECT_EQ(sent.size(), before + 1);
}

TEST_F(PlayerProfileTest, WithTheBackendOffOrNoWriterNothingIsSent) {
  PlayerProfile profile = PlayerProfile::Get();
  profile.SetUsername("Offline");
  EXPECT_FALSE(world.Logged("Профайл обновлён и требует сохранения в БД"));
  std::optional<bool> result;
  profile.SavePlayerProfileToBackend([&](bool ok) { result = ok; });
  // The optional starts empty, so equality with false proves that the callback was called, and
  // before the save returned.
  EXPECT_EQ(result, false);
  EXPECT_EQ(engine::PlayerPrefs::GetString("savedPlayerProfileBackend", ""), "");
}

TEST_F(PlayerProfileTest, RestoreTakesEveryFieldAndTheCopyMapHasTheTwoKeys) {
  PlayerProfile profile = PlayerProfile::Get();
  profile.Restore(PlayerProfile{"Restored", 9});
  const PlayerProfile now = PlayerProfile::Get();
  EXPECT_EQ(now.username, "Restored");
  EXPECT_EQ(now.avatarId, 9);
  EXPECT_EQ(now.GetPlayerProfileBackend().GetDataDictionary(),
            (engine::Json{{"username", "Restored"}, {"avatarId", 9}}));
  // The avatars match, so the case of the first letter alone makes the two differ.
  EXPECT_FALSE(PlayerProfile::CheckEqualProfile({"restored", 9}, {"Restored", 9}));
}

}  // namespace
}  // namespace tg
