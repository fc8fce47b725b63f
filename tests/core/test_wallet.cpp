/*
 * Checks the wallet: how items are stored, how spending is accepted or refused, and how additions
 * and spending feed the statistics counters. Balances, spend totals and flags are entries of one
 * document in the preferences. A spend touches three places, the balance, the running total and a
 * counter in the StatController, but announces only the item itself. The tests read the counters
 * back to see that refused spends and negative additions leave them alone.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "core/stat_controller.h"
#include "core/wallet.h"
#include "engine/prefs/player_prefs.h"
#include "engine/testing/world.h"

namespace tg {
namespace {

class WalletTest : public ::testing::Test {
 protected:
  // Passing false looks the counter up without creating it, so one that was not counted yet comes
  // back null and reads as 0.
  int Stat(StatItemType type) {
    StatItem* item = stats.GetStatItem(type, false);
    return item ? item->amount : 0;
  }

  engine::testing::World world;
  StatController stats;
  Wallet wallet;
};

TEST_F(WalletTest, FreshWalletReadsZeroAndStoresItsDocument) {
  EXPECT_EQ(wallet.GetWalletItem(WalletItem::Coins), 0);
  EXPECT_FALSE(wallet.GetValue<bool>(WalletItem::NoAdsOffer));
  wallet.AddWalletItem(WalletItem::Rockets, 2);
  wallet.SetValue(WalletItem::NoAdsOffer, true);
  // Values are stored as text, a bool as "True". Coins is absent and NoAdsOffer comes after
  // Rockets although it was read first, so reading an item creates no entry.
  EXPECT_EQ(engine::PlayerPrefs::GetString("Wallet"),
            R"({"items":[{"key":"Rockets","value":"2"},{"key":"NoAdsOffer","value":"True"}]})");
}

TEST_F(WalletTest, SpendingFollowsTheBalance) {
  struct Case {
    int balance;
    int spend;
    bool ok;
    int balanceAfter;
    int totalAfter;
  };
  const Case cases[] = {
      {10, 4, true, 6, 4},    {10, 10, true, 0, 10},  // exactly the balance
      {10, 11, false, 10, 0},                         // more than the balance
      {10, -5, false, 10, 0},                         // a negative spend would credit the item
      {0, 0, true, 0, 0},
  };
  for (const Case& c : cases) {
    // Each case gets its own world, statistics and wallet, so no balance or spend total carries
    // over from the case before.
    engine::testing::World fresh;
    StatController freshStats;
    Wallet w;
    w.SetWalletItem(WalletItem::Coins, c.balance);
    // Empty until the callback runs, which separates a refused spend from a callback that was not
    // called. The check right after the call also requires the answer to come synchronously.
    std::optional<bool> result;
    w.TryToSpendWalletItem(WalletItem::Coins, c.spend, [&](bool ok) { result = ok; });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, c.ok) << c.balance << " - " << c.spend;
    EXPECT_EQ(w.GetWalletItem(WalletItem::Coins), c.balanceAfter) << c.balance << " - " << c.spend;
    EXPECT_EQ(w.GetCurrentSpendTotal(WalletItem::Coins), c.totalAfter) << c.balance << " - " << c.spend;
    StatItem* spent = freshStats.GetStatItem(StatItemType::SPEND_COINS, false);
    // A refused spend, such as 11 from 10, must leave the counter at 0 as well as the balance
    // untouched.
    EXPECT_EQ(spent ? spent->amount : 0, c.ok ? c.spend : 0);
  }
}

TEST_F(WalletTest, SpendTotalIsWrittenSilentlyAndTheItemIsAnnounced) {
  wallet.SetWalletItem(WalletItem::DuelCoins, 5);
  std::vector<std::string> heard;
  auto sub = wallet.onItemUpdated().Subscribe([&](const std::string& key) { heard.push_back(key); });
  // The callback is optional. The spend writes both the balance and the spend total, yet listeners
  // hear a single key.
  wallet.TryToSpendWalletItem(WalletItem::DuelCoins, 3);
  EXPECT_EQ(heard, std::vector<std::string>{"DuelCoins"});
  EXPECT_EQ(wallet.GetCurrentSpendTotal(WalletItem::DuelCoins), 3);
  EXPECT_EQ(Stat(StatItemType::SPEND_DUEL_COINS), 3);
}

TEST_F(WalletTest, OnlyPositiveCurrencyAdditionsAreCountedAsEarned) {
  wallet.AddWalletItem(WalletItem::Coins, 7);
  wallet.AddWalletItem(WalletItem::Coins, -2);
  wallet.AddWalletItem(WalletItem::TournamentCoins, 4);
  wallet.AddWalletItem(WalletItem::Rockets, 9);
  // 7 - 2 = 5 in the balance, while the earned counter stays at 7 because the negative addition is
  // not taken off it.
  EXPECT_EQ(wallet.GetWalletItem(WalletItem::Coins), 5);
  EXPECT_EQ(Stat(StatItemType::EARN_COINS), 7);
  EXPECT_EQ(Stat(StatItemType::EARN_LEAGUE_COINS), 4);
}

TEST_F(WalletTest, AddingZeroOnlyAnnouncesTheItem) {
  wallet.SetWalletItem(WalletItem::Coins, 3, /*silent=*/true);
  int heard = 0;
  auto sub = wallet.onItemUpdated().Subscribe([&](const std::string&) { ++heard; });
  // Nothing changes in the balance, but listeners are still told once, so they must not take an
  // announcement as proof of a new value.
  wallet.AddWalletItem(WalletItem::Coins, 0);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(wallet.GetWalletItem(WalletItem::Coins), 3);
}

TEST_F(WalletTest, AdditionsSaturateAtTheIntRange) {
  wallet.SetWalletItem(WalletItem::Coins, INT_MAX - 1);
  // INT_MAX - 1 + 10 does not fit in an int, and signed overflow is undefined behaviour, so the
  // sum has to be clamped. The lower end is clamped the same way.
  wallet.AddWalletItem(WalletItem::Coins, 10);
  EXPECT_EQ(wallet.GetWalletItem(WalletItem::Coins), INT_MAX);
  wallet.SetWalletItem(WalletItem::Rockets, INT_MIN + 1);
  wallet.AddWalletItem(WalletItem::Rockets, -10);
  EXPECT_EQ(wallet.GetWalletItem(WalletItem::Rockets), INT_MIN);
}

TEST_F(WalletTest, CurrencyItemNames) {
  EXPECT_EQ(Wallet::GetCurrencyWalletItem(GameCurrencyType::coins), "Coins");
  EXPECT_EQ(Wallet::GetCurrencyWalletItem(GameCurrencyType::tournamentCoin), "TournamentCoins");
  EXPECT_EQ(Wallet::GetCurrencyWalletItem(GameCurrencyType::duelCoin), "DuelCoins");
  EXPECT_EQ(Wallet::GetCurrencyWalletItem(GameCurrencyType::none), "none");
  // Item keys and entity kinds do not share names, as CannonBombs and pirateBombs show. Keys are
  // matched whole: Coins_SpendTotal is no currency although it begins with Coins.
  const std::pair<const char*, GameEntityType> kinds[] = {
      {"Coins", GameEntityType::coins},           {"DuelCoins", GameEntityType::duelCoin},
      {"TournamentCoins", GameEntityType::tournamentCoin}, {"CannonBombs", GameEntityType::pirateBombs},
      {"Rockets", GameEntityType::rocket},        {"Targets", GameEntityType::targetRocket},
      {"Coins_SpendTotal", GameEntityType::none}, {"", GameEntityType::none},
  };
  for (const auto& [item, kind] : kinds) EXPECT_EQ(Wallet::GetEntityTypeByWalletItem(item), kind) << item;
}

}  // namespace
}  // namespace tg
