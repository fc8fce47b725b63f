/*
 * Checks reward packs that arrive in a settings document. CheckRemoteRewards lists the packs for
 * this install id that have no RemotePack_ key yet, and SavePack writes that key, so a saved pack
 * drops out of the list. ReadGifts turns a pack's raw type and amount pairs into wallet lines and
 * at most one fish, logging what it cannot use. A last test covers the sum that keeps a negative
 * gift from pushing a balance below zero.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/remote_reward_settings.h"
#include "core/service_settings.h"
#include "core/settings_controller.h"
#include "core/wallet.h"
#include "engine/json/json.h"
#include "engine/prefs/player_prefs.h"
#include "engine/testing/world.h"

namespace tg {
namespace {

class RemoteRewardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::SetString("UserGUID", "6f1c2a9e-3b4d-4e5f-8a7b-c0d1e2f3a4b5");
    // The packs must name this shortened id, not the full GUID stored above.
    installId = ServiceSettings::GetUserGUID();
  }
  void Serve(const std::string& packs) {
    *SettingsController::Current().settings.Field(SettName::remoteRewardSettings) =
        R"({"rewardPacks":[)" + packs + "]}";
  }
  static std::string Pack(const std::string& player, const std::string& id, const std::string& gifts) {
    return R"({"playerId":")" + player + R"(","packId":")" + id + R"(","gifts":[)" + gifts + "]}";
  }
  // Reads the settings again at each call, so the result reflects the current document and the
  // marks stored so far.
  static std::vector<std::string> PendingIds() {
    std::vector<std::string> ids;
    for (const RemoteRewardPack& p : RemoteRewardSettings::GetSettings().CheckRemoteRewards())
      ids.push_back(p.packId);
    return ids;
  }

  engine::testing::World world;
  std::string installId;
};

TEST_F(RemoteRewardsTest, OnlyUnappliedPacksForThisExactIdArePendingInDocumentOrder) {
  // Before a test serves anything, the document is an empty pack list and not an empty string.
  EXPECT_EQ(SettingsController::Current().GetByName(SettName::remoteRewardSettings), R"({"rewardPacks":[]})");
  // Of the four packs, "x" belongs to another player and "y" has a trailing space in its player
  // id, which leaves "b" and "a" in the order they were written.
  Serve(Pack(installId, "b", "") + "," + Pack("other", "x", "") + "," + Pack(installId + " ", "y", "") + "," +
        Pack(installId, "a", R"({"t":1,"v":5})"));
  EXPECT_EQ(PendingIds(), (std::vector<std::string>{"b", "a"}));
  EXPECT_TRUE(world.Logged("RewardedPack is new:True"));

  // The last pending pack is "a", because the list keeps document order and does not sort by id.
  const RemoteRewardPack applied = RemoteRewardSettings::GetSettings().CheckRemoteRewards().back();
  RemoteRewardSettings::SavePack(applied);
  // The mark holds the whole pack as JSON, gifts included.
  EXPECT_EQ(engine::PlayerPrefs::GetString("RemotePack_a"),
            R"({"playerId":"c0d1e2f3a4b5","packId":"a","gifts":[{"t":1,"v":5}]})");
  EXPECT_EQ(PendingIds(), std::vector<std::string>{"b"});
  EXPECT_TRUE(world.Logged("RewardedPack is new:False"));

  engine::PlayerPrefs::SetString("RemotePack_b", "1");  // any value marks a pack applied
  EXPECT_TRUE(PendingIds().empty());
  Serve("");
  EXPECT_TRUE(RemoteRewardSettings::GetSettings().CheckRemoteRewards().empty()) << "the default document";
}

// Pack entries come from outside: each case is the gifts of one pack, what it grants and what it logs.
TEST(RemoteRewardGifts, UnknownTypesAndFishThatAreNoKindAreLeftOutWithALogLine) {
  struct Case {
    const char* gifts;
    std::vector<std::pair<GameEntityType, int>> lines;
    std::optional<int> fish;
    const char* logged;
  };
  using T = GameEntityType;
  // In the last case a type that does not read drops its gift, while an amount that does not read
  // counts as 0 and keeps its line, hence pirateBombs with 0. Zero and negative amounts are also
  // kept for wallet lines.
  const Case cases[] = {
      {R"({"t":1,"v":50},{"t":7,"v":8})", {{T::coins, 50}}, 8, nullptr},
      {R"({"t":0,"v":3},{"t":4,"v":2})", {{T::rocket, 2}}, std::nullopt, nullptr},  // none: left out
      {R"({"t":1,"v":-30},{"t":6,"v":0})", {{T::coins, -30}, {T::duelCoin, 0}}, std::nullopt, nullptr},
      {R"({"t":42,"v":5},{"t":-1,"v":5},{"t":2,"v":7})",
       {{T::tournamentCoin, 7}},
       std::nullopt,
       "неизвестный тип подарка 42"},
      {R"({"t":7,"v":9})", {}, std::nullopt, "9 - не вид рыбы"},  // none is no kind
      {R"({"t":7,"v":-1})", {}, std::nullopt, "-1 - не вид рыбы"},
      {R"({"t":7,"v":0},{"t":7,"v":4})", {}, 4, nullptr},              // a later fish replaces an earlier one
      {R"({"t":7,"v":4},{"t":7,"v":99})", {}, 4, "99 - не вид рыбы"},  // a bad later one replaces nothing
      {R"({"t":"coins","v":5},{"t":3,"v":"many"})", {{T::pirateBombs, 0}}, std::nullopt, "does not read"},
  };
  for (const Case& c : cases) {
    engine::testing::World world;
    *SettingsController::Current().settings.Field(SettName::remoteRewardSettings) =
        std::string(R"({"rewardPacks":[{"playerId":"p","packId":"k","gifts":[)") + c.gifts + "]}]}";
    // The broken entries must not cost the pack itself, so reading the document still has to give
    // one pack.
    const RemoteRewardSettings settings = RemoteRewardSettings::GetSettings();
    ASSERT_EQ(settings.rewardPacks.size(), 1u) << c.gifts;
    const RemoteRewardContents contents = RemoteRewardSettings::ReadGifts(settings.rewardPacks[0]);
    // Copied into pairs so that they can be compared with the expected lines in one step, order
    // included.
    std::vector<std::pair<GameEntityType, int>> lines;
    for (const RemoteGift& g : contents.lines) lines.emplace_back(g.t, g.v);
    EXPECT_EQ(lines, c.lines) << c.gifts;
    EXPECT_EQ(contents.fish, c.fish) << c.gifts;
    if (c.logged) {
      EXPECT_TRUE(world.Logged(c.logged)) << c.gifts;
    } else {
      // A case without a text must log no warning at all, so a gift of type none is dropped
      // silently.
      EXPECT_EQ(world.LogCount(engine::LogLevel::Warning), 0u) << c.gifts;
    }
  }
}

TEST(WalletCorrections, ANegativeAdditionTakesTheBalanceToZeroAtMost) {
  struct Case {
    int balance, add, expected;
  };
  // The result is the amount to add, not the new balance: 20 with -50 gives -20, which ends at 0.
  // A balance already below zero is neither lowered further nor lifted, so -4 with -5 gives 0.
  // Positive amounts come back unchanged, even at INT_MAX.
  for (Case c : {Case{100, -30, -30}, Case{20, -50, -20}, Case{0, -5, 0}, Case{-4, -5, 0}, Case{-4, 6, 6},
                 Case{7, 0, 0}, Case{INT_MAX, 5, 5}}) {
    EXPECT_EQ(AdditionNotBelowZero(c.balance, c.add), c.expected) << c.balance << " + " << c.add;
  }
}

}  // namespace
}  // namespace tg
