/*
 * Checks how a finished tournament is settled and how its outcome is put into words. The
 * settlement ranks the current table, splits it into winners, stayers and losers, builds and
 * stores the table of the player's next tier, pays the prize and restarts the tournament. Those
 * tests need the fixture's controller, wallet and clock, with the tier chosen before the
 * tournament and the table are set up. The text tests use plain functions and need no fixture.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/wallet.h"
#include "engine/prefs/player_prefs.h"
#include "leagues/league_results.h"
#include "tests/leagues/league_fixture.h"

namespace tg {
namespace {

using testing::LeagueFixture;
using LeagueResultsTest = LeagueFixture;
using S = PlayerLeagueFinalStatus;

// A 30-user table with 5 promoted and 5 demoted places, in the lowest, a middle and the top tier.
TEST_F(LeagueResultsTest, SettlementByTierAndPlace) {
  struct Case {
    const char* tier;
    int place;
    S status;
    const char* newTier;
    int newPlace;
    int prize;
    size_t winners, losers;
  };
  // Promoted users fill the end of the new table: with five winners, place 1 becomes 30 - 5 + 1 =
  // 26 and place 5 becomes 30. Those who stay move up by the winners who left, so 6 becomes 1 and
  // 25 becomes 20. Demoted users keep their place number, as 27 does from ocean. In bronze the
  // losers can't drop and go to the front, so 28, the third of them, becomes 3. Only places 1 to 3
  // earn a prize.
  const Case cases[] = {
      {"goldLeague", 1, S::goesNext, "pearlLeague", 26, 30, 5, 5},
      {"goldLeague", 2, S::goesNext, "pearlLeague", 27, 25, 5, 5},
      {"goldLeague", 3, S::goesNext, "pearlLeague", 28, 20, 5, 5},
      {"goldLeague", 5, S::goesNext, "pearlLeague", 30, 0, 5, 5},
      {"goldLeague", 6, S::stayed, "goldLeague", 1, 0, 5, 5},
      {"goldLeague", 25, S::stayed, "goldLeague", 20, 0, 5, 5},
      {"goldLeague", 26, S::goesDown, "silverLeague", 26, 0, 5, 5},
      {"goldLeague", 30, S::goesDown, "silverLeague", 30, 0, 5, 5},
      {"oceanLeague", 1, S::stayedWin, "oceanLeague", 1, 30, 5, 4},
      {"oceanLeague", 26, S::stayed, "oceanLeague", 21, 0, 5, 4},
      {"oceanLeague", 27, S::goesDown, "diamondLeague", 27, 0, 5, 4},
      {"bronzeLeague", 1, S::goesNext, "silverLeague", 26, 30, 5, 5},
      {"bronzeLeague", 10, S::stayed, "bronzeLeague", 5, 0, 5, 5},
      {"bronzeLeague", 28, S::stayedLose, "bronzeLeague", 3, 0, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tier) + " place " + std::to_string(c.place));
    UseTier(c.tier);
    leagues->CreateCoreTournament();
    LayOutTable(c.place);
    MarkCaughtUp();
    world.clock().Advance(6 * 86400);  // the tournament is over
    // Marked again after the jump, because six days would otherwise be outstanding for a catch-up,
    // which could add points to the bots and shift the places laid out above.
    MarkCaughtUp();
    // The wallet carries over from case to case, so the prize is measured as a difference and not
    // as a balance.
    const int coinsBefore = wallet.GetWalletItem(WalletItem::TournamentCoins);

    PlayerLeagueFinalInfo info = CalcLeagueResults();
    ASSERT_TRUE(info.valid);
    EXPECT_EQ(info.playerFinalStatus, c.status);
    EXPECT_EQ(info.playerPos, c.place);
    EXPECT_EQ(info.oldLeagueSettings.stringId, c.tier);
    EXPECT_EQ(info.newLeagueSettings.stringId, c.newTier);
    EXPECT_EQ(info.winners.size(), c.winners);
    EXPECT_EQ(info.losers.size(), c.losers);
    EXPECT_EQ(info.oldLeagueUses.size(), 30u);
    // The old and new lists share user objects, and everyone in the new table starts from 0. The
    // final points therefore survive only as separate numbers.
    EXPECT_EQ(info.oldLeaguePoints.front(), 300) << "final points kept";
    EXPECT_EQ(info.newPlayerPos, c.newPlace);
    EXPECT_EQ(info.prizeAmount, c.prize);

    // Stored: the new table with everybody at 0, the current id, the player's place, the prize and
    // the restarted tournament.
    League stored = leagues->GetCurrentLeague();
    EXPECT_EQ(stored.id, c.newTier);
    EXPECT_EQ(leagues->currentLeagueId(), c.newTier);
    // Stops here on a wrong size, since the player's row is indexed further down.
    ASSERT_EQ(stored.users.size(), 30u);
    std::set<std::string> names;
    for (const LeagueUserPtr& user : stored.users) {
      EXPECT_EQ(user->GetPointByEvent(kCoreTournament), 0);
      names.insert(user->username);
    }
    EXPECT_EQ(names.size(), 30u) << "fresh users avoid the names of those who stay";
    // Places count from 1 and indexes from 0, hence the minus one.
    EXPECT_TRUE(stored.users[c.newPlace - 1]->IsPlayer());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LeagueOldPlayerPosKey(kCoreTournament)), c.newPlace);
    EXPECT_EQ(wallet.GetWalletItem(WalletItem::TournamentCoins) - coinsBefore, c.prize);
    EXPECT_DOUBLE_EQ(leagues->GetCoreTournament()->GetLeftTime(), Tier(c.tier).GetDurationInSeconds());
    EXPECT_DOUBLE_EQ(leagues->GetCoreTournament()->startDate, TimeService::Now());
  }
}

// Moving users keep who they are; the fresh users of a new tier's table follow its weak-bot rule.
TEST_F(LeagueResultsTest, PromotedUsersMoveAsTheyAre) {
  UseTier("goldLeague");
  leagues->CreateCoreTournament();
  LayOutTable(1);
  MarkCaughtUp();
  League before = leagues->GetCurrentLeague();
  LeagueUserList ranked = before.GetUserList(kCoreTournament);
  // Wins serve as a mark to recognise the user by. The ranked list shares its users with the
  // table, so saving the table stores this change too.
  ranked[1]->wins = 3;
  leagues->SaveLeague(before);
  // The clock hasn't been advanced here: the settlement runs whenever it is called, and deciding
  // that the tournament is over is up to the caller.
  PlayerLeagueFinalInfo info = CalcLeagueResults();
  League after = leagues->GetCurrentLeague();
  // The runner-up gets place 27 in the new table, which is index 26.
  EXPECT_EQ(after.users[26]->username, ranked[1]->username);
  EXPECT_EQ(after.users[26]->power, ranked[1]->power);
  EXPECT_EQ(after.users[26]->wins, 3);
  EXPECT_EQ(info.newLeagueUses[26], info.oldLeagueUses[1]) << "the same user object in both lists";
  const LeagueSettings& pearl = Tier("pearlLeague");
  // The promoted users sit at the end, so these front rows are fresh ones, with power 2, 4, 6 by
  // index as in any new table.
  for (int i = 1; i <= pearl.losersCount; ++i) EXPECT_EQ(after.users[i]->power, 2 * i);
}

TEST_F(LeagueResultsTest, EqualPointsAtTheBorderPromoteTheOneStoredEarlier) {
  League table;
  for (int i = 0; i < 30; ++i) {
    auto user = std::make_shared<LeagueUser>();
    user->username = "u" + std::to_string(i);
    // u0 to u3 get 300 down to 297, u4 and u5 tie at 200, and the rest run from 94 down to 71. The
    // tie thus falls exactly on the border between the fifth and the sixth place.
    user->SetEventPoints(i < 4 ? 300 - i : (i == 4 || i == 5 ? 200 : 100 - i), kCoreTournament);
    table.users.push_back(user);
  }
  // The split expects a list already ranked; it is the ranking that keeps u4 ahead of u5, by
  // stored order.
  SettlementSplit split = SplitForSettlement(table.GetUserList(kCoreTournament), Tier("goldLeague"));
  ASSERT_EQ(split.winners.size(), 5u);
  EXPECT_EQ(split.winners.back()->username, "u4");
  EXPECT_EQ(split.stayers.front()->username, "u5");
  EXPECT_EQ(split.stayers.size(), 20u);
}

TEST_F(LeagueResultsTest, NothingIsSettledWithoutATournament) {
  // Without a tournament the result is marked invalid and the current tier stays, so callers must
  // check the flag before using the rest.
  EXPECT_FALSE(CalcLeagueResults().valid);
  EXPECT_EQ(leagues->currentLeagueId(), "bronzeLeague");
}

TEST(LeagueTextsTest, ResultKeysAndTheEndWindowMarker) {
  EXPECT_STREQ(GetResultMessageKey(S::stayedWin), "leagueStay");
  EXPECT_STREQ(GetResultMessageKey(S::goesNext), "leagueNext");
  EXPECT_STREQ(GetResultMessageKey(S::goesDown), "leagueBack");
  EXPECT_STREQ(GetEndWindowMessageKey(S::stayedLose), "leagueStay2");
  EXPECT_STREQ(GetEndWindowMessageKey(S::goesNext), "leagueNext2");
  EXPECT_STREQ(GetEndWindowMessageKey(S::goesDown), "leagueBack2");
  // Each marker in the text is replaced, not just the first, and the place comes out with a number
  // sign and colour tags.
  EXPECT_EQ(FormatEndWindowMessage("You are X&X! X&X", 7),
            "You are <color=#FFFFFF>#7</color>! <color=#FFFFFF>#7</color>");
  // Places outside 1 to 3 pay nothing, including 0, which is no place at all.
  EXPECT_EQ(GetPrizeForPlace(0), 0);
  EXPECT_EQ(GetPrizeForPlace(4), 0);
}

TEST(LeagueTextsTest, RemainingTimeTexts) {
  struct Case {
    double seconds;
    const char* english;
    const char* russian;
  };
  // The text names the largest unit that fits at least once and cuts off the rest: 86399 seconds
  // is one short of a day and reads 23 hours, and 59.9 reads 59 seconds, never 60.
  const Case cases[] = {
      {3 * 86400 + 5 * 3600, "3 days", "3 дня"},
      {86400, "1 day", "1 день"},
      {86399, "23 hours", "23 часа"},
      {3600 + 59 * 60, "1 hour", "1 час"},
      {21 * 60 + 30, "21 minutes", "21 минута"},
      {60, "1 minute", "1 минута"},
      {59.9, "59 seconds", "59 секунд"},
      {11, "11 seconds", "11 секунд"},
      {2, "2 seconds", "2 секунды"},
      {0, "0 seconds", "0 секунд"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetTournamentRemainingTimeText(c.seconds, GameLanguage::English), c.english) << c.seconds;
    EXPECT_EQ(GetTournamentRemainingTimeText(c.seconds, GameLanguage::Russian), c.russian) << c.seconds;
  }
}

TEST(LeagueTextsTest, RussianPlurals) {
  struct Case {
    int amount;
    const char* day;
    const char* minute;
  };
  // The last digit picks the Russian form: 1 takes the first, 2 to 4 the second, the rest the
  // third. The numbers 11 to 14 take the third despite their last digit, which is why 111 and 112
  // differ from 101: the last two digits have to be looked at.
  const Case cases[] = {
      {1, "день", "минута"},  {2, "дня", "минуты"},  {4, "дня", "минуты"},    {5, "дней", "минут"},
      {11, "дней", "минут"},  {12, "дней", "минут"}, {14, "дней", "минут"},   {21, "день", "минута"},
      {22, "дня", "минуты"},  {25, "дней", "минут"}, {101, "день", "минута"}, {111, "дней", "минут"},
      {112, "дней", "минут"}, {0, "дней", "минут"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetCorrectEndingTime(c.amount, TimeType::day, GameLanguage::Russian), c.day) << c.amount;
    EXPECT_EQ(GetCorrectEndingTime(c.amount, TimeType::minute, GameLanguage::Russian), c.minute) << c.amount;
  }
  EXPECT_EQ(GetCorrectEndingTime(3, TimeType::hour, GameLanguage::Russian), "часа");
  EXPECT_EQ(GetCorrectEndingTime(1, TimeType::second, GameLanguage::Russian), "секунда");
  EXPECT_EQ(GetCorrectEndingTime(1, TimeType::hour, GameLanguage::English), "hour");
  // English uses the singular for 1 alone, so zero takes the plural.
  EXPECT_EQ(GetCorrectEndingTime(0, TimeType::hour, GameLanguage::English), "hours");
}

}  // namespace
}  // namespace tg
