/*
 * Checks the daily league bonus from the coin table to the payout. The league fixture supplies the
 * world, wallet, timers and leagues, while Menu() builds a controller whose window is replaced by
 * a counter, so the tests see when it would open without any window.
 */
#include <gtest/gtest.h>

#include "core/develop_mode.h"
#include "core/settings_controller.h"
#include "core/wallet.h"
#include "engine/scene/game_object.h"
#include "leagues/daily_league_bonus.h"
#include "leagues/league_settings.h"
#include "tests/leagues/league_fixture.h"

namespace tg {
namespace {

using testing::LeagueFixture;

// Tiers below the first take the first entry and tiers past the end take the last: with [5,6],
// tier 9 pays 6. An empty list does not mean no coins but falls back to the built-in table, 10 for
// tier 1 and 115 for tier 12.
TEST(DailyBonusTableTest, CoinsByTierIdWithTheLastForHigherTiers) {
  engine::testing::World world;
  struct Case {
    const char* document;
    int tier;
    int coins;
  };
  const Case cases[] = {
      {"", 1, 10},
      {"", 7, 80},
      {"", 11, 115},
      {"", 12, 115},
      {"", 0, 10},
      {"", -4, 10},
      {R"({"dailyBonusInCoins":[5,6]})", 1, 5},
      {R"({"dailyBonusInCoins":[5,6]})", 9, 6},
      {R"({"dailyBonusInCoins":[]})", 1, 10},
      {R"({"dailyBonusInCoins":[]})", 12, 115},
  };
  for (const Case& c : cases) {
    *SettingsController::Current().settings.Field(SettName::leaguesSettings) = c.document;
    EXPECT_EQ(LeaguesSettings::GetSettings().GetDailyBonusCoins(c.tier), c.coins)
        << c.document << " " << c.tier;
  }
}

class DailyBonusTest : public LeagueFixture {
 protected:
  DailyLeagueBonusController* Menu() {
    auto* bonus = engine::GameObject::Create("MainMenu")->AddComponent<DailyLeagueBonusController>();
    bonus->openWindow = [this] {
      ++opened;
      return true;
    };
    return bonus;
  }
  int opened = 0;
};

// The window opens once a day while a tournament runs; the timer is kept by the timer manager's record,
// so a restart within the day shows nothing.
TEST_F(DailyBonusTest, OnceADayWhileATournamentRunsAcrossRestarts) {
  Menu()->CheckDailyBonus();
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(world.Logged("DailyLeagueBonus: Лига не активна, пропускаем."));

  leagues->CreateCoreTournament();
  Menu()->CheckDailyBonus();
  EXPECT_EQ(opened, 1);
  bool paid = false;
  EXPECT_EQ(DailyLeagueBonus::Pay(&paid), 10);
  // Both calls share one flag, which the first payment sets.
  EXPECT_EQ(DailyLeagueBonus::Pay(&paid), 0) << "the get button pays once";
  EXPECT_EQ(wallet.GetWalletItem(WalletItem::Coins), 10);

  world.clock().Advance(23 * 3600);
  // Replacing the timer manager stands in for a restart; only its stored record carries over.
  engine::Destroy(timers->gameObject());
  world.Step();
  timers = engine::GameObject::Create("GameManager")->AddComponent<TimerManager>();  // a new run
  Menu()->CheckDailyBonus();
  EXPECT_EQ(opened, 1);

  // 23 hours plus this one make a full day, so the bonus is due again.
  world.clock().Advance(3600);
  UseTier("rubyLeague");
  Menu()->CheckDailyBonus();
  EXPECT_EQ(opened, 2);
  bool paidAgain = false;
  EXPECT_EQ(DailyLeagueBonus::Pay(&paidAgain), 100);  // tier 8
}

TEST_F(DailyBonusTest, KeyQOpensTheBonusInDeveloperModeOnly) {
  leagues->CreateCoreTournament();
  Menu();
  world.TapKey(engine::KeyCode::Q);
  world.Step(3);
  EXPECT_EQ(opened, 0);
  DevelopMode::TurnDevelopMode(true);
  world.TapKey(engine::KeyCode::Q);
  world.Step(3);
  EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace tg
