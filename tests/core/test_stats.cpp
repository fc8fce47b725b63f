/*
 * Checks the player's counters: how they change, when they are saved and how they are listed for
 * display. A change goes through the controller, which updates or creates the counter, raises
 * OnStatItemUpdated and writes the list to PlayerPrefs. Wallet changes and purchases feed the same
 * counters, purchases once the hub reports that set-up is complete. The last tests read the asset
 * that fixes which counters are shown and in what order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "core/purchase_events.h"
#include "core/stat_controller.h"
#include "engine/prefs/player_prefs.h"
#include "engine/testing/world.h"

using tg::StatController;
using tg::StatItemType;

namespace {

// Stands in for the owner of the three events that Init takes, so a test can raise them by hand.
struct Hub {
  engine::Event<> onSetupCompleted;
  engine::Event<bool> onApplicationPaused;
  engine::Event<> onApplicationExit;
};

// Purchase events that a test fires itself. The price request does nothing and never calls back.
struct Purchases final : tg::IPurchaseEvents {
  engine::Event<> success;
  engine::Event<const tg::StorePurchaseRecord&> store;
  engine::Event<const tg::CustomPurchaseEventArgs&> custom;
  engine::Event<>& OnPurchaseSuccess() override { return success; }
  engine::Event<const tg::StorePurchaseRecord&>& OnStorePurchaseCompleted() override { return store; }
  engine::Event<const tg::CustomPurchaseEventArgs&>& OnCustomPurchaseCompleted() override { return custom; }
  tg::IAPProviderName CurrentProviderName() const override { return tg::IAPProviderName::dummy; }
  void GetUSDPriceOfRub(double, std::function<void(double)>) override {}
};

struct StatsTest : ::testing::Test {
  engine::testing::World world;
  Hub hub;
  Purchases purchases;
  StatController stats;
  std::vector<tg::StatItem> raised;
  // Declared last, so it is made after stats and raised and destroyed before them; its callback
  // never sees a dead vector.
  engine::Subscription sub =
      stats.OnStatItemUpdated.Subscribe([this](const tg::StatItem& i) { raised.push_back(i); });

  void Init() {
    // The purchases are passed as a function, so the controller can ask for them later than Init.
    stats.Init(hub.onSetupCompleted, hub.onApplicationPaused, hub.onApplicationExit,
               [this] { return &purchases; });
  }
  // Gives -1 for a counter that does not exist, which keeps it apart from a count of 0. The false
  // stops the lookup from creating the counter.
  int Amount(StatItemType type) {
    tg::StatItem* i = stats.GetStatItem(type, false);
    return i ? i->amount : -1;
  }
};

// Every change is stored at once (a stop loses no count), in the order the counters were first made.
TEST_F(StatsTest, SavedAtEveryChangeInFirstCreationOrder) {
  Init();
  stats.SetStatItem(3, StatItemType::PASS_LEVELS, true);
  stats.SetStatItem(7, StatItemType::MAX_COMBO, false);
  // With true the amount is added, so 3 and 2 are stored as 5, and the counter keeps its first
  // place ahead of MAX_COMBO.
  stats.SetStatItem(2, StatItemType::PASS_LEVELS, true);
  EXPECT_EQ(engine::PlayerPrefs::GetString("statStorage"),
            R"({"statItems":[{"type":4,"amount":5},{"type":303,"amount":7}]})");
  stats.SetStatItem(1, StatItemType::DUEL_WIN, true);

  // A second controller reads the stored text without Init. Its third counter proves that the last
  // change was saved without a pause or exit event.
  StatController reloaded;
  reloaded.Load();
  ASSERT_EQ(reloaded.GetActiveStatsList().size(), 3u);
  EXPECT_EQ(reloaded.GetActiveStatsList()[2].type, StatItemType::DUEL_WIN);
}

TEST_F(StatsTest, CountersChangeAsTheirRulesSay) {
  Init();
  // Zero, a negative change and a name with no earning counter must not create one, hence the -1
  // below.
  stats.SetWalletItem("Coins", 0);
  stats.SetWalletItem("Coins", -5);
  stats.SetWalletItem("Rockets", 4);
  EXPECT_EQ(Amount(StatItemType::EARN_COINS), -1);
  stats.SetWalletItem("Coins", 40);
  stats.SetWalletItem("TournamentCoins", 3);
  stats.SetWalletItem("DuelCoins", 1);
  EXPECT_EQ(Amount(StatItemType::EARN_COINS), 40);
  EXPECT_EQ(Amount(StatItemType::EARN_LEAGUE_COINS), 3);
  EXPECT_EQ(Amount(StatItemType::EARN_DUEL_COINS), 1);

  // 40 is already counted, so a plain sum would pass the int limit by 35.
  stats.SetStatItem(std::numeric_limits<int>::max() - 5, StatItemType::EARN_COINS, true);
  EXPECT_EQ(Amount(StatItemType::EARN_COINS), std::numeric_limits<int>::max()) << "saturates";

  stats.SetStatItem(5, StatItemType::MAX_COMBO, false);
  raised.clear();
  // A lower value neither changes the counter nor raises the event, while a missing counter, as
  // for PIRATES_WINS below, takes the value given.
  stats.SetMax(StatItemType::MAX_COMBO, 3);
  EXPECT_EQ(Amount(StatItemType::MAX_COMBO), 5);
  EXPECT_TRUE(raised.empty());
  stats.SetMax(StatItemType::PIRATES_WINS, 3);
  EXPECT_EQ(Amount(StatItemType::PIRATES_WINS), 3);

  raised.clear();
  tg::StatItem* win = stats.GetStatItem(StatItemType::DUEL_WIN, true);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->amount, 0);
  ASSERT_EQ(raised.size(), 1u) << "creating a counter raises even though nothing changed";
  EXPECT_EQ(stats.GetActiveStatsList().back().type, StatItemType::DUEL_WIN);
}

TEST_F(StatsTest, PurchasesCountOnceSetUpHasCompleted) {
  Init();
  purchases.success.Invoke();
  EXPECT_EQ(Amount(StatItemType::MADE_IAP_PURCHASES), -1);
  hub.onSetupCompleted.Invoke();
  hub.onSetupCompleted.Invoke();  // subscribed once
  purchases.success.Invoke();
  purchases.custom.Invoke(tg::CustomPurchaseEventArgs{});
  // The purchase made before set-up is not counted. A second subscription would have made the two
  // later ones count as 4.
  EXPECT_EQ(Amount(StatItemType::MADE_IAP_PURCHASES), 2);
}

TEST_F(StatsTest, RestoreReplacesAndSavesAtOnceWithoutEvents) {
  stats.SetStatItem(9, StatItemType::OPEN_WORDS, true);
  raised.clear();
  stats.RestoreStats({{StatItemType::GOT_FISH, 2}, {StatItemType::DUEL_LOSE, 4}});
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(engine::PlayerPrefs::GetString("statStorage"),
            R"({"statItems":[{"type":8,"amount":2},{"type":17,"amount":4}]})");
  // Restoring replaces the whole list, so a counter missing from the restored one is gone and not
  // kept at its old amount.
  EXPECT_EQ(Amount(StatItemType::OPEN_WORDS), -1);
}

TEST_F(StatsTest, CorruptDocumentGivesNoCountersAndKeepsTheText) {
  engine::PlayerPrefs::SetString("statStorage", "{statItems:");
  Init();
  EXPECT_TRUE(stats.GetActiveStatsList().empty());
  // The unreadable text is kept under a second key, so the next save cannot destroy it.
  EXPECT_EQ(engine::PlayerPrefs::GetString("statStorage_backup"), "{statItems:");
}

TEST_F(StatsTest, ACounterThatDoesNotReadIsLoggedAndTheTextKeptBeforeAnyWrite) {
  const std::string stored = R"({"statItems":[{"type":8,"amount":2},{"type":17,"amount":"four"}]})";
  engine::PlayerPrefs::SetString("statStorage", stored);
  Init();
  // One bad entry does not cost the others: the readable counter before it still loads.
  EXPECT_EQ(Amount(StatItemType::GOT_FISH), 2);
  EXPECT_TRUE(world.Logged("Stored document statStorage: statItems[1].amount does not read"));
  EXPECT_EQ(engine::PlayerPrefs::GetString("statStorage_backup"), stored);
}

TEST(StatsForShow, ListedCountersInAssetOrderSkippingUncounted) {
  std::string dir = (std::filesystem::temp_directory_path() / "tg-stats-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so it needs the string's own writable buffer.
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // read. Commas and line ends both separate names, and blanks around a name are ignored.
  // OPEN_WORDS and GOT_FISH are listed but not counted, which leaves PASS_LEVELS and DUEL_WIN.
  std::ofstream(dir + "/stats.txt")
      << "PASS_LEVELS, OPEN_WORDS\r\nDUEL_WIN\n\n GOT_FISH ,NOT_A_STAT,pass_levels\n";
  // Set before the world is built and cleared after it ends, so that later tests find the shipped
  // assets again.
  setenv("TG_ASSETS_DIR", dir.c_str(), 1);
  {
    engine::testing::World world;
    StatController stats;
    stats.SetStatItem(1, StatItemType::DUEL_WIN, true);
    stats.SetStatItem(4, StatItemType::PASS_LEVELS, true);
    // Counted but not in the list, so it must not be shown.
    stats.SetStatItem(2, StatItemType::MISTAKE_WORDS, true);
    std::vector<tg::StatItem> shown = stats.GetStatsForShow();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].type, StatItemType::PASS_LEVELS);
    EXPECT_EQ(shown[1].type, StatItemType::DUEL_WIN);
    EXPECT_TRUE(world.Logged("stats: unknown counter NOT_A_STAT"));
  }
  unsetenv("TG_ASSETS_DIR");
  std::filesystem::remove_all(dir);
}

TEST(StatsAsset, EveryEntryOfTheShippedListIsACounter) {
  engine::testing::World world;
  StatController stats;
  stats.GetStatsForShow();
  // Proves that the list was really read; without it, the next check would also pass on an empty
  // list.
  EXPECT_TRUE(world.Logged("PASS_LEVELS"));
  EXPECT_FALSE(world.Logged("stats: unknown counter"));
}

}  // namespace
