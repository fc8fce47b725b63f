// The league windows' own rules: the games window's countdown format, the shop's catalogue and its cards,
// and the table page that hands on to the chain's queue.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "leagues/league_games_window.h"
#include "leagues/league_market.h"
#include "leagues/league_window.h"
#include "ui/ui_build.h"

namespace tg {
namespace {

// The format switches at 86400 s and the two forms carry different detail: the days form ends at
// minutes, so 183840 s reads 2D:03h:04m, while 86399 s, one second short of a day, reads 23:59:59.
TEST(LeagueGamesWindowTest, TheCountdownShowsDaysFromOneWholeDayOn) {
  struct Case {
    double seconds;
    const char* shown;
  };
  const Case cases[] = {
      {2 * 86400 + 3 * 3600 + 4 * 60, "2D:03h:04m"},
      {86400, "1D:00h:00m"},  // exactly one day: still the days format
      {86399, "23:59:59"},
      {5 * 3600, "05:00:00"},
  };
  // The seconds streamed into the check name the row that failed, since the rows share this one
  // line.
  for (const Case& c : cases) EXPECT_EQ(FormatLeagueGameTimeLeft(c.seconds), c.shown) << c.seconds;
}

TEST(LeagueMarketTest, TheCatalogueSellsTheShopsUnitsForTournamentCoins) {
  engine::testing::World world;
  const LeagueMarketLibrary& lib = LeagueMarketLibrary::Instance();
  for (const char* id : {"clownFish", "turtle"}) {
    const LeagueMarketItem* item = lib.GetItemById(id);
    // A missing item ends the test here, before the lines below dereference the pointer.
    ASSERT_NE(item, nullptr) << id;
    EXPECT_GT(item->price, 0);
    EXPECT_EQ(item->currencyType, GameCurrencyType::tournamentCoin);
  }
  // An id outside the catalogue gives a null pointer, not a substitute item, so callers have to
  // check the result.
  EXPECT_EQ(lib.GetItemById("seaHorse"), nullptr);
  EXPECT_NE(lib.GetCurrencyImage(GameCurrencyType::tournamentCoin), nullptr);
}

TEST(LeagueMarketTest, ACardWhoseIdTheCatalogueLacksIsHidden) {
  engine::testing::World world;
  // The id is set after AddComponent, so a card can't look up its item while it is being added;
  // ids have to be in place before the first step.
  auto make = [](const std::string& id) {
    engine::GameObject* go = engine::GameObject::Create("Card_" + id);
    auto* card = go->AddComponent<LeagueMarketItemCard>();
    card->itemId = id;
    return card;
  };
  LeagueMarketItemCard* missing = make("goldenShark");
  LeagueMarketItemCard* known = make("clownFish");
  world.Step();
  // A failed lookup switches the whole card object off and leaves marketItem null, while the known
  // card stays active and points at its entry.
  EXPECT_FALSE(missing->gameObject()->activeSelf());
  EXPECT_EQ(missing->marketItem, nullptr);
  EXPECT_TRUE(known->gameObject()->activeSelf());
  ASSERT_NE(known->marketItem, nullptr);
  EXPECT_EQ(known->marketItem->itemId, "clownFish");
}

TEST(LeagueWindowTest, TheTablePageHandsOnToTheQueueNotBackToThePointsPage) {
  engine::testing::World world;
  engine::GameObject* canvas = ui_build::Canvas("Test", 0);
  engine::GameObject* page = BuildLeaderboardPage(canvas, "leaderboard", [] {});
  auto* table = page->GetComponent<LeagueWindow>();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetNameOfNext(), "") << "\"leaguePoints\" would award the level a second time";
}

}  // namespace
}  // namespace tg
