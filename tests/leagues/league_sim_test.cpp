#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "core/timer.h"
#include "engine/json/record.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/random.h"
#include "leagues/league_life_sim.h"
#include "tests/leagues/league_fixture.h"

namespace tg {
namespace {

using testing::LeagueFixture;

class LeagueSimTest : public LeagueFixture {
 protected:
  LeagueSimulatorResults Forecast() {
    LeagueSimulatorResults results;
    results.Load(kCoreTournament);
    return results;
  }
  static std::map<std::string, int> PointsByName(const League& table) {
    std::map<std::string, int> points;
    for (const LeagueUserPtr& user : table.users)
      points[user->username] = user->GetPointByEvent(kCoreTournament);
    return points;
  }
  // Sets one user's points and power by its stored index.
  void SetUser(League& table, size_t index, int points, int power) {
    table.users[index]->SetEventPoints(points, kCoreTournament);
    table.users[index]->power = power;
  }
};

TEST(RoundHalfEvenTest, HalvesGoToTheEvenNeighbour) {
  const std::pair<double, int> cases[] = {{0.5, 0},    {1.5, 2},          {2.5, 2},   {3.5, 4},
                                          {-0.5, 0},   {-1.5, -2},        {-2.5, -2}, {2.4999, 2},
                                          {2.5001, 3}, {1e12, 2147483647}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(RoundHalfEven(value), expected) << value;
}

// Letters are counted in characters: a Russian word counts as many as it has letters, not bytes.
TEST(LevelPointsTest, PartsOfALevelInBothLanguages) {
  struct Case {
    std::vector<std::string> board, extra;
    int letters, extra_, total;
  };
  const Case cases[] = {
      {{"cat", "door", "house"}, {"dare"}, 12, 4, 116},
      {{"кот", "дверь", "домик"}, {"едва"}, 13, 4, 117},
      {{"ёлка", "ЁЖ"}, {}, 6, 0, 106},
      {{}, {}, 0, 0, 100},
  };
  for (const Case& c : cases) {
    LevelPoints points = CalcLevelPoints(c.board, c.extra);
    EXPECT_EQ(points.progress, 100);
    EXPECT_EQ(points.letters, c.letters) << c.board.size();
    EXPECT_EQ(points.extra, c.extra_);
    EXPECT_EQ(points.Total(), c.total);
  }
}

TEST(PointsHistoryTest, KeepsTheLastFiveAndAveragesTruncated) {
  engine::testing::World world;
  ResultPointsHistory history = ResultPointsHistory::GetLeaguePointsHistory();
  EXPECT_EQ(history.GetAverageValue(), 0);
  EXPECT_EQ(history.GetAverageOrDefault(), 105);
  for (int p : {120, 130, 110}) history.AddPoints(p);
  EXPECT_EQ(history.GetAverageValue(), 120);
  for (int p : {101, 102, 103, 104}) history.AddPoints(p);
  EXPECT_EQ(history.pointsHistory, (std::vector<int>{110, 101, 102, 103, 104}));
  EXPECT_EQ(history.GetAverageValue(), 104);  // 520 / 5
  history.Save();
  EXPECT_EQ(ResultPointsHistory::GetLeaguePointsHistory().pointsHistory, history.pointsHistory);
  history.pathName.clear();
  history.Save();
  EXPECT_TRUE(world.Logged("ResultPointsHistory path name not found!"));
}

TEST_F(LeagueSimTest, TwoCatchUpsWithinTheHourWithoutALevelChangeNothing) {
  leagues->CreateCoreTournament();
  LayOutTable(3, 100);
  LeagueLifeSim::SimCoreTournament(0, 0);  // the first one stores its record
  const std::map<std::string, int> before = PointsByName(leagues->GetCurrentLeague());
  world.clock().Advance(3599);
  LeagueLifeSim::SimCoreTournament(0, 0);
  EXPECT_EQ(PointsByName(leagues->GetCurrentLeague()), before);
  EXPECT_TRUE(world.Logged("Прошло менее часа, пропускаем симуляцию по времени."));
}

// By levels: each passed level is one step in which every bot scores with chance power + 1 in 100,
// about the average ± 20 %; the table is stored in the ranking from before the gains.
TEST_F(LeagueSimTest, CatchUpByLevelsStepsPerPassedLevelAndResavesTheOlderRanking) {
  leagues->CreateCoreTournament();
  SetHistory({120, 130, 110});
  League table = leagues->GetCurrentLeague();
  for (size_t i = 1; i < table.users.size(); ++i) SetUser(table, i, 0, 0);
  SetUser(table, 0, 50, 0);    // the player
  SetUser(table, 1, 0, 100);   // scores every step
  SetUser(table, 29, 900, 0);  // stored last, ranked first
  leagues->SaveLeague(table);
  MarkCaughtUp();
  level += 3;
  LeagueLifeSim::SimCoreTournament(0, 0);
  League after = leagues->GetCurrentLeague();
  EXPECT_TRUE(world.Logged("Пройдено уровней: 3"));
  EXPECT_EQ(after.users[0]->username, table.users[29]->username) << "900 points ranked first";
  EXPECT_TRUE(after.users[1]->IsPlayer()) << "50 points second, before the strong bot's gains";
  EXPECT_EQ(after.users[2]->username, table.users[1]->username);
  const int gained = after.users[2]->GetPointByEvent(kCoreTournament);
  EXPECT_GE(gained, 3 * 96);  // 120 − 24 per step
  EXPECT_LE(gained, 3 * 144);
  EXPECT_EQ(after.GetPlayer()->GetPointByEvent(kCoreTournament), 50);
  // The level steps used up the hours too.
  auto save =
      engine::FromJson<LeagueLifeSimSave>(engine::PlayerPrefs::GetString(LeagueLifeSimSave::kCoreKey));
  ASSERT_TRUE(save);
  EXPECT_EQ(save->playerLevelId, level);
  EXPECT_DOUBLE_EQ(save->lastCheckDate, TimeService::Now());
}

// A power-0 bot never scores in a time step (r < power) but scores on a draw of 0 in a level step.
TEST_F(LeagueSimTest, PowerZeroScoresOnlyInLevelSteps) {
  LeagueUserList users;
  auto bot = std::make_shared<LeagueUser>();
  users.push_back(bot);
  LeagueLifeSim::SetRandomPointsToUserList(users, kCoreTournament, 100, INT_MAX, 2000, 7);
  EXPECT_GT(bot->GetPointByEvent(kCoreTournament), 0);
  League table;
  table.id = "goldLeague";
  auto still = std::make_shared<LeagueUser>();
  table.users.push_back(still);
  LeagueSimulator& simulator = leagues->simulator();
  simulator.averagePlayerPoints = 100;
  simulator.iterationsPerHour = 3;
  simulator.SetLeague(table);
  simulator.Simulate(table, 700, 7);
  EXPECT_EQ(still->GetPointByEvent(kCoreTournament), 0);
}

// After a forecast, a catch-up by hours replays its seed from the same table: the bots move exactly as
// in the forecast's first steps, and a new forecast is written.
TEST_F(LeagueSimTest, CatchUpByHoursReplaysTheForecastsFirstSteps) {
  leagues->CreateCoreTournament();
  SetHistory({100});
  LayOutTable(15, 30);
  MarkCaughtUp();
  LeagueLifeSim::SimulateForPushes();
  const LeagueSimulatorResults forecast = Forecast();
  ASSERT_NE(forecast.randomSeed, -1);
  EXPECT_EQ(forecast.averagePlayerPoints, 100);
  EXPECT_EQ(forecast.iterationsPerHour, 3);

  League expected = leagues->GetCurrentLeague().Copy();
  LeagueSimulator replay;
  replay.averagePlayerPoints = forecast.averagePlayerPoints;
  replay.iterationsPerHour = forecast.iterationsPerHour;
  replay.SetLeague(expected);
  replay.Simulate(expected, 2, forecast.randomSeed);

  world.clock().Advance(2.9 * 3600);
  LeagueLifeSim::SimCoreTournament(0, 0);
  EXPECT_TRUE(world.Logged("Прошло часов:2"));
  League after = leagues->GetCurrentLeague();
  for (const LeagueUserPtr& user : expected.users)
    EXPECT_EQ(after.GetUserByName(user->username)->GetPointByEvent(kCoreTournament),
              user->GetPointByEvent(kCoreTournament))
        << user->username;
  EXPECT_NE(Forecast().randomSeed, forecast.randomSeed) << "a new forecast";
}

TEST_F(LeagueSimTest, WithoutAForecastACatchUpByHoursAddsNothing) {
  leagues->CreateCoreTournament();
  LayOutTable(10, 90);
  MarkCaughtUp();
  const std::map<std::string, int> before = PointsByName(leagues->GetCurrentLeague());
  world.clock().Advance(5 * 3600);
  LeagueLifeSim::SimCoreTournament(0, 0);
  EXPECT_TRUE(world.Logged("Прошло часов:5"));
  EXPECT_EQ(PointsByName(leagues->GetCurrentLeague()), before);
}

// The forecast's hours, by tables whose bots either always score (power 100) or never do (power 0):
// with an average of 100 a step gains 80..120, so a bot 250 points behind passes in its 3rd or 4th
// step (hour k = 1, recorded as k + 1).
TEST_F(LeagueSimTest, ForecastTimes) {
  struct Case {
    const char* tier;
    int playerPlace;
    int chaserGap;  // points behind the player of the bot just below it, which always scores
    int outFirst, outPromotion, enterDemotion;
    bool inDemotion;
  };
  const Case cases[] = {
      {"goldLeague", 1, 5, 1, -1, -1, false},      // passed in the first step: hour 0 counts as 1
      {"goldLeague", 2, 5, -1, -1, -1, false},     // already second: never "loses first place"
      {"goldLeague", 5, 250, -1, 2, -1, false},    // leaves the promotion zone
      {"goldLeague", 25, 250, -1, -1, 2, false},   // enters the demotion zone at 26
      {"goldLeague", 26, 250, -1, -1, -1, true},   // already on the first demoted place
      {"oceanLeague", 26, 250, -1, -1, 2, false},  // the top tier keeps 26: demotion starts at 27
      {"oceanLeague", 5, 250, -1, -1, -1, false},  // nobody is promoted from the top tier
  };
  for (const Case& c : cases) {
    UseTier(c.tier);
    leagues->CreateCoreTournament();
    SetHistory({100});
    LayOutTable(c.playerPlace, 0);
    League table = leagues->GetCurrentLeague();
    LeagueUserList ranked = table.GetUserList(kCoreTournament);
    const int playerPoints = ranked[c.playerPlace - 1]->GetPointByEvent(kCoreTournament);
    ranked[c.playerPlace]->SetEventPoints(playerPoints - c.chaserGap, kCoreTournament);
    ranked[c.playerPlace]->power = 100;
    leagues->SaveLeague(table);
    LeagueLifeSim::SimulateForPushes();
    const LeagueSimulatorResults r = Forecast();
    EXPECT_EQ(r.timeToOutFirstPlace, c.outFirst) << c.tier << " " << c.playerPlace;
    EXPECT_EQ(r.timeToOutPromotionZone, c.outPromotion) << c.tier << " " << c.playerPlace;
    EXPECT_EQ(r.timeToEnterDemotionZone, c.enterDemotion) << c.tier << " " << c.playerPlace;
    EXPECT_EQ(r.playerInDemotionZone, c.inDemotion) << c.tier << " " << c.playerPlace;
    EXPECT_EQ(r.timeOfFinal, 121) << "120 hours left, plus one";
  }
}

TEST_F(LeagueSimTest, ForecastHoursLeftRoundHalfToEven) {
  leagues->CreateCoreTournament();
  const std::pair<double, int> cases[] = {{1.5, 119}, {2.5, 119}, {3.4, 118}, {119.5, 1}};  // hours gone
  double gone = 0;
  for (const auto& [hours, timeOfFinal] : cases) {
    world.clock().Advance((hours - gone) * 3600);
    gone = hours;
    LeagueLifeSim::SimulateForPushes();
    EXPECT_EQ(Forecast().timeOfFinal, timeOfFinal) << hours;  // round(120 − hours) + 1
  }
}

TEST_F(LeagueSimTest, AForecastWithoutTheTournamentOrItsTimerIsSkipped) {
  LeagueLifeSim::SimulateForPushes();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(LeagueSimulatorResults::KeyFor(kCoreTournament)));
  leagues->CreateCoreTournament();
  timers->RemoveTimer(leagues->GetCoreTournament()->GetTimerName());
  LeagueLifeSim::SimulateForPushes();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(LeagueSimulatorResults::KeyFor(kCoreTournament)));
  EXPECT_TRUE(world.Logged("SimulateForPushes: нет турнира или его таймера"));
}

TEST_F(LeagueSimTest, ZeroStepsPerHourDoNotDivideByZero) {
  leagues->CreateCoreTournament();
  League table = leagues->GetCurrentLeague();
  table.simulateIterationPerHour = 0;
  leagues->SaveLeague(table);
  LeagueLifeSim::SimulateForPushes();
  EXPECT_EQ(Forecast().timeOfFinal, 121);
  *SettingsController::Current().settings.Field(SettName::leaguesSettings) = R"({"interationsPerHour":0})";
  EXPECT_EQ(leagues->CreateLeague(Tier("goldLeague"), 30, true, false).simulateIterationPerHour, 1);
}

// The first level of a tournament: the points are added, then every bot gets ten level steps, and the
// table follows; the same level's result cannot award twice.
TEST_F(LeagueSimTest, TheLevelAwardRunsOncePerLevel) {
  leagues->CreateCoreTournament();
  LevelAward first = LeagueLifeSim::CalcPoints(116, 1);
  EXPECT_TRUE(first.awarded);
  EXPECT_TRUE(first.firstPoints);
  EXPECT_EQ(first.points, 116);
  EXPECT_EQ(first.nextPage, "leaderboard");
  // The place reported is the table's once the bots have their first points too.
  EXPECT_EQ(first.placeAfter, leagues->GetCurrentLeague().GetPlayerPos(kCoreTournament));
  EXPECT_GT(first.placeAfter, 1);
  EXPECT_EQ(ResultPointsHistory::GetLeaguePointsHistory().pointsHistory, std::vector<int>{116});
  EXPECT_TRUE(world.Logged("Пройдено уровней: 10"));
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(LeagueSimulatorResults::KeyFor(kCoreTournament)));

  LevelAward again = LeagueLifeSim::CalcPoints(116, 1);
  EXPECT_FALSE(again.awarded);
  EXPECT_EQ(leagues->GetPlayer()->GetPointByEvent(kCoreTournament), 116);
  EXPECT_EQ(ResultPointsHistory::GetLeaguePointsHistory().pointsHistory.size(), 1u);

  timers->CreateTimerOrUpdateExists(leagues->GetCoreTournament()->GetTimerName(), 0);
  ++level;
  LevelAward last = LeagueLifeSim::CalcPoints(100, 2);
  EXPECT_TRUE(last.awarded);
  EXPECT_FALSE(last.firstPoints);
  EXPECT_EQ(last.points, 216);
  EXPECT_EQ(last.nextPage, "leagueResults");
}

TEST_F(LeagueSimTest, DuelDifficultyFromRivalPower) {
  struct Case {
    int stored;
    int power;
    int expected;
  };
  const Case cases[] = {
      {0, 0, 40},   {0, 15, 42}, {0, 25, 42}, {0, 35, 44},   {0, 44, 44},
      {0, 100, 50}, {20, 0, 35}, {36, 5, 36}, {150, 0, 100}, {150, 100, 110},
  };
  for (const Case& c : cases) {
    LeagueLifeSim::SetCrabGameDifficult(c.stored);
    EXPECT_EQ(LeagueLifeSim::GetCrabGameDifficultByRivalPower(c.power), c.expected)
        << c.stored << " " << c.power;
  }
  struct Step {
    BattleResultType result;
    int low, high;
  };
  for (const Step& s : {Step{BattleResultType::rivalWin, 36, 39}, Step{BattleResultType::playerWin, 41, 42},
                        Step{BattleResultType::draw, 38, 39}}) {
    LeagueLifeSim::SetCrabGameDifficult(40);
    LeagueLifeSim::CalcCrabGameBaseDifficultByResult(s.result);
    EXPECT_GE(LeagueLifeSim::GetCrabGameDifficult(), s.low);
    EXPECT_LE(LeagueLifeSim::GetCrabGameDifficult(), s.high);
  }
  LeagueLifeSim::SetCrabGameDifficult(35);
  LeagueLifeSim::CalcCrabGameBaseDifficultByResult(BattleResultType::rivalWin);
  EXPECT_LT(engine::PlayerPrefs::GetInt(LeagueLifeSim::kCrabGameDifficultKey), 35) << "stored unclamped";
  EXPECT_EQ(LeagueLifeSim::GetCrabGameDifficult(), 35);
}

}  // namespace
}  // namespace tg

namespace tg {
namespace {

// The older whole-league simulation's battles: Elo on the 400 scale with factor 20, and 250..349 points
// to the winner of a points battle.
TEST(OlderLeagueSimTest, BattleOutcomesMovePointsAndStatistics) {
  engine::testing::World world;
  struct Case {
    int a, b;
    BattleResultAB result;
    int eloA, eloB;
  };
  const Case cases[] = {
      {1000, 1000, BattleResultAB::winA, 1010, 990},
      {1000, 1000, BattleResultAB::draw, 1000, 1000},
      {1200, 1000, BattleResultAB::winB, 1185, 1015},
  };
  for (const Case& c : cases) {
    LeagueUser a, b;
    a.SetEventPoints(c.a, "eloBattle");
    b.SetEventPoints(c.b, "eloBattle");
    LeagueLifeSim::CalcEloByBattleResultAB(a, b, c.result, "eloBattle");
    EXPECT_EQ(a.GetPointByEvent("eloBattle"), c.eloA);
    EXPECT_EQ(b.GetPointByEvent("eloBattle"), c.eloB);
    LeagueLifeSim::SetStatsByBattleResult(a, b, c.result);
    EXPECT_EQ(a.wins + a.loses + a.draws, 1);
    EXPECT_EQ(a.wins, b.loses);
    EXPECT_EQ(a.draws, b.draws);
  }
  LeagueUser a, b;
  LeagueLifeSim::CalcPointsByBattleResultAB(a, b, BattleResultAB::winB, "pointsBattle");
  EXPECT_EQ(a.GetPointByEvent("pointsBattle"), 0);
  EXPECT_GE(b.GetPointByEvent("pointsBattle"), 250);
  EXPECT_LT(b.GetPointByEvent("pointsBattle"), 350);
  LeagueLifeSim::CalcPointsByBattleResultAB(a, b, BattleResultAB::draw, "pointsBattle");
  EXPECT_EQ(a.GetPointByEvent("pointsBattle"), 0);
  // The far stronger user wins most battles.
  LeagueUser weak, strong;
  weak.power = 10;
  strong.power = 90;
  int strongWins = 0;
  for (int i = 0; i < 200; ++i) strongWins += LeagueLifeSim::SimBattle(weak, strong) == BattleResultAB::winB;
  EXPECT_GT(strongWins, 100);
}

}  // namespace
}  // namespace tg
