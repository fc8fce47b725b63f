/*
 * Pins down the rules of a league table and its tier ladder: ranking, zones, names, fresh tables,
 * the tournament timer, duel rivals and the developer operations. The fixture supplies the
 * controller and a world with its own clock and log, while preferences, the settings library and
 * developer mode are reached through static calls. Tests therefore set that state first, then call
 * the controller and read the table back. Ranking is tried on small tables built by hand, storage
 * on tables the controller makes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "core/develop_mode.h"
#include "core/player_profile.h"
#include "engine/json/json.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "leagues/league_controller.h"
#include "tests/leagues/league_fixture.h"

namespace tg {
namespace {

using testing::LeagueFixture;
using LeagueModelTest = LeagueFixture;

// Only the id marks a user as the player; the name alone does not. Points go under the core
// tournament's key, so rankings for that event see them.
LeagueUserPtr User(std::string name, int points, bool player = false) {
  auto user = std::make_shared<LeagueUser>();
  user->username = std::move(name);
  if (player) user->id = kPlayerUserId;
  user->SetEventPoints(points, kCoreTournament);
  return user;
}

// Keeps the list's order, so a comparison checks the ranking itself and a failure prints names
// instead of pointers.
std::vector<std::string> Names(const LeagueUserList& users) {
  std::vector<std::string> names;
  for (const LeagueUserPtr& user : users) names.push_back(user->username);
  return names;
}

TEST_F(LeagueModelTest, RankingIsByPointsWithTiesInStoredOrder) {
  struct Case {
    std::vector<std::pair<std::string, int>> stored;  // the player is "P"
    std::vector<std::string> ranked;
    int playerPos;
  };
  // In the third case P and b tie at 30 and P is stored earlier, so the ranking is P, b, c, a and
  // the player's place is 1. The last case shows that negative points rank below 0.
  const Case cases[] = {
      {{{"P", 0}, {"a", 0}, {"b", 0}}, {"P", "a", "b"}, 1},  // a new table: the player first
      {{{"a", 0}, {"P", 0}, {"b", 0}}, {"a", "P", "b"}, 2},
      {{{"a", 10}, {"P", 30}, {"b", 30}, {"c", 20}}, {"P", "b", "c", "a"}, 1},
      {{{"b", 30}, {"P", 30}, {"a", 40}}, {"a", "b", "P"}, 3},
      {{{"a", -5}, {"P", 0}}, {"P", "a"}, 1},
  };
  // The tables show the player by the profile's name.
  PlayerProfile::Get().SetUsername("P");
  for (const Case& c : cases) {
    League table;
    for (const auto& [name, points] : c.stored) table.users.push_back(User(name, points, name == "P"));
    EXPECT_EQ(Names(table.GetUserList(kCoreTournament)), c.ranked);
    EXPECT_EQ(table.GetPlayerPos(kCoreTournament), c.playerPos);
    EXPECT_EQ(Names(table.GetUserList()), Names(table.users)) << "no event: stored order";
  }
}

TEST_F(LeagueModelTest, UserListsShareTheTablesUsers) {
  League table = leagues->GetCurrentLeague();
  // On a fresh table everybody has 0, so the last in the ranking is simply the last stored. Its 77
  // points bring it to the front of the second list only because both lists point at the same user
  // objects; copied users would leave 0 there.
  table.GetUserList(kCoreTournament).back()->SetEventPoints(77, kCoreTournament);
  EXPECT_EQ(table.GetUserList(kCoreTournament).front()->GetPointByEvent(kCoreTournament), 77);
}

TEST_F(LeagueModelTest, EventPointsAppendReadZeroAndRemove) {
  LeagueUser user;
  // Neither reading nor removing an event the user has no points for may create an entry: the read
  // gives 0 and the list stays empty.
  EXPECT_EQ(user.GetPointByEvent("eloBattle"), 0);
  user.RemoveEventPoins("eloBattle");
  EXPECT_TRUE(user.eventPoints.empty());
  user.SetEventPoints(5, kCoreTournament);
  user.SetEventPoints(7, "eloBattle");
  // A second write under the same key replaces the value in place: 5 becomes 9 at index 0 and the
  // size stays 2. A duplicate entry would let a removal leave an older value behind.
  user.SetEventPoints(9, kCoreTournament);
  ASSERT_EQ(user.eventPoints.size(), 2u);
  EXPECT_EQ(user.eventPoints[0].points, 9);
  user.RemoveEventPoins(kCoreTournament);
  EXPECT_EQ(user.GetPointByEvent(kCoreTournament), 0);
  EXPECT_EQ(user.GetPointByEvent("eloBattle"), 7);
}

// Zones by place in a 30-user table with nextCount 5 and outCount 5: the settlement's groups, which the
// table and the forecast use too.
TEST_F(LeagueModelTest, PromotionAndDemotionPositionsFollowTheSettlement) {
  struct Case {
    const char* tier;
    int promotionPos;
    int demotionPos;
    std::vector<std::pair<int, PlayerLeagueZone>> places;
  };
  using Z = PlayerLeagueZone;
  // A position of 0 means the tier has no such zone: nobody drops from bronze and nobody rises
  // from ocean. In gold the last five places of 30 start at 30 - 5 + 1 = 26, while in the top tier
  // demotion starts one place later, at 27, and takes four.
  const Case cases[] = {
      {"bronzeLeague",
       5,
       0,
       {{1, Z::promotionZone}, {5, Z::promotionZone}, {6, Z::stayZone}, {30, Z::stayZone}}},
      {"goldLeague",
       5,
       26,
       {{5, Z::promotionZone},
        {6, Z::stayZone},
        {25, Z::stayZone},
        {26, Z::demotionZone},
        {30, Z::demotionZone}}},
      {"oceanLeague",
       0,
       27,
       {{1, Z::stayZone}, {26, Z::stayZone}, {27, Z::demotionZone}, {30, Z::demotionZone}}},
  };
  for (const Case& c : cases) {
    const LeagueSettings& tier = Tier(c.tier);
    EXPECT_EQ(tier.GetPromotionPos(), c.promotionPos) << c.tier;
    EXPECT_EQ(tier.GetDemotionPos(), c.demotionPos) << c.tier;
    for (const auto& [place, zone] : c.places)
      EXPECT_EQ(tier.ZoneOfPlace(place, 30), zone) << c.tier << " " << place;
  }
}

TEST_F(LeagueModelTest, LadderNeighboursStayInsideTheLadder) {
  const LeagueSettingsLibrary& ladder = LeagueSettingsLibrary::Get();
  EXPECT_EQ(ladder.GetSettingsList().size(), 11u);
  EXPECT_EQ(ladder.GetNextLeagueSettings("bronzeLeague").stringId, "silverLeague");
  // At either end of the ladder the neighbour is the tier itself, so callers get a usable tier
  // without checking for the edge.
  EXPECT_EQ(ladder.GetNextLeagueSettings("oceanLeague").stringId, "oceanLeague");
  EXPECT_EQ(ladder.GetPreviousLeagueSettings("bronzeLeague").stringId, "bronzeLeague");
  EXPECT_EQ(ladder.GetPreviousLeagueSettings("goldLeague").stringId, "silverLeague");
  // An unknown id resolves to the lowest tier here, yet it counts as neither the top nor the
  // lowest tier below. A caller can't use those two checks to detect an unknown id.
  EXPECT_EQ(ladder.GetNextLeagueSettings("noSuchLeague").stringId, "bronzeLeague");
  EXPECT_FALSE(ladder.IsMax("noSuchLeague"));
  EXPECT_FALSE(ladder.IsLowest("noSuchLeague"));
  // The ids must run without gaps because a tier's name is picked from the translated lines by its
  // id: id 2 takes the second name.
  for (size_t i = 0; i < ladder.GetSettingsList().size(); ++i)
    EXPECT_EQ(ladder.GetSettingsList()[i].id, static_cast<int>(i) + 1) << "ids 1..n in ladder order";
}

TEST_F(LeagueModelTest, AnEmptyOrBrokenLadderGivesTheBuiltInTier) {
  // Empty text, a valid document with no tiers and text that doesn't parse end the same way, with
  // one built-in tier. The ladder is thus never left empty by these inputs, and a start tier can
  // be returned.
  for (const char* json : {"", "{\"leagueSettings\":[]}", "not json"}) {
    LeagueSettingsLibrary ladder = LeagueSettingsLibrary::FromJson(json);
    ASSERT_EQ(ladder.GetSettingsList().size(), 1u) << json;
    EXPECT_EQ(ladder.GetStartLeagueSettings().stringId, "bronzeLeague");
  }
}

TEST_F(LeagueModelTest, LeagueNamesComeFromTheTranslatedLinesWithAFallback) {
  // Blank lines don't count and carriage returns are cut off, so id 1 finds the first name despite
  // the leading line break, and id 2 finds the second despite the gap.
  const std::string names = "\r\nBronze League\r\n\r\nSilver League\n";
  // Taken by value, so that changing the id below leaves the library's own tier as it was.
  LeagueSettings tier = Tier("bronzeLeague");
  EXPECT_EQ(tier.GetLeagueName(names), "Bronze League");
  tier.id = 2;
  EXPECT_EQ(tier.GetLeagueName(names), "Silver League");
  tier.id = 3;
  EXPECT_EQ(tier.GetLeagueName(names), "Bronze") << "past the lines: the tier's own label";
  // Ids start at 1, so 0 lies before the first line and must fall back to the label instead of
  // indexing below the list.
  tier.id = 0;
  EXPECT_EQ(tier.GetLeagueName(names), "Bronze");
  // The overload without an argument asks the environment's hook for the text under "leagueNames",
  // so replacing the hook is enough to change the language.
  LeagueEnv::Current().translate = [](const std::string& key) {
    return key == "leagueNames" ? std::string("Бронзовая лига\nСеребряная лига") : key;
  };
  EXPECT_EQ(Tier("silverLeague").GetLeagueName(), "Серебряная лига");
  // A hook that hands the key back stands for a missing translation; the player must see the
  // label, not the raw key.
  LeagueEnv::Current().translate = [](const std::string& key) { return key; };
  EXPECT_EQ(Tier("silverLeague").GetLeagueName(), "Silver") << "no translation: the label";
}

// The translations name every tier of the ladder, in both languages.
TEST_F(LeagueModelTest, EveryTierHasItsNameInBothLanguages) {
  for (const char* file : {"localization/ru", "localization/en"}) {
    std::optional<std::string> text = engine::Resources::LoadText(file);
    ASSERT_TRUE(text) << file;
    const engine::Json doc = engine::Json::parse(*text);
    const std::string names = doc.at("leagueNames").get<std::string>();
    // Collecting the names catches two tiers sharing one line, which the comparison with the label
    // would let through.
    std::set<std::string> distinct;
    for (const LeagueSettings& tier : LeagueSettingsLibrary::Get().GetSettingsList()) {
      const std::string name = tier.GetLeagueName(names);
      EXPECT_NE(name, tier.leagueName) << file << " has no line for tier " << tier.id;
      distinct.insert(name);
    }
    EXPECT_EQ(distinct.size(), LeagueSettingsLibrary::Get().GetSettingsList().size()) << file;
  }
}

TEST_F(LeagueModelTest, AFreshTableHasThePlayerFirstAndClampedWeakBots) {
  League table = leagues->GetCurrentLeague();
  const LeagueSettings& tier = Tier("bronzeLeague");
  ASSERT_EQ(table.users.size(), 30u);
  EXPECT_TRUE(table.users[0]->IsPlayer());
  EXPECT_EQ(table.id, "bronzeLeague");
  EXPECT_EQ(table.simulateIterationPerHour, 3);
  // The weak bots sit right behind the player, with power 2, 4, 6 and so on by index. They don't
  // follow the tier's power range, which applies only from the index after them.
  for (int i = 1; i <= tier.losersCount; ++i) EXPECT_EQ(table.users[i]->power, 2 * i);
  for (size_t i = tier.losersCount + 1; i < table.users.size(); ++i) {
    EXPECT_GE(table.users[i]->power, tier.minPower);
    // The upper bound is exclusive: no bot of this group reaches maxPower itself.
    EXPECT_LT(table.users[i]->power, tier.maxPower);
  }
  // A set drops duplicates, so 30 entries prove that no two users share a name. Lookups by name
  // depend on that.
  std::set<std::string> names;
  for (const LeagueUserPtr& user : table.users) names.insert(user->username);
  EXPECT_EQ(names.size(), 30u);

  // A settlement may ask for fewer users than the tier's weak bots.
  for (int count : {0, 1, 3}) {
    // With a count of 3 only indexes 1 and 2 are bots, with power 2 and 4; the weak-bot loop must
    // stop at the requested size. A count of 0 gives an empty table, without even the player.
    League small = leagues->CreateLeague(tier, count, false, false);
    EXPECT_EQ(small.users.size(), static_cast<size_t>(count));
    for (size_t i = 1; i < small.users.size(); ++i) EXPECT_EQ(small.users[i]->power, 2 * static_cast<int>(i));
  }
}

TEST_F(LeagueModelTest, GetRandomUserNeverGivesThePlayerAndEndsOnATableOfThePlayerAlone) {
  League table = leagues->GetCurrentLeague();
  // One draw would prove little. If the player could be picked evenly among 30, all 200 draws
  // would miss them with a chance of only about 0.1 percent.
  for (int i = 0; i < 200; ++i) EXPECT_FALSE(table.GetRandomUser()->IsPlayer());
  League alone;
  alone.users.push_back(User("P", 0, true));
  // With nobody but the player to choose from, drawing again until a bot comes up would never end,
  // so the answer is null. Callers must expect it.
  EXPECT_EQ(alone.GetRandomUser(), nullptr);
  EXPECT_EQ(League().GetRandomUser(), nullptr);
}

TEST_F(LeagueModelTest, AnUnknownTierOrAMissingTableBuildsAFreshTableInsteadOfNothing) {
  struct Case {
    const char* currentId;
    const char* record;  // nullptr: none
    const char* expectedTier;
  };
  // The first two cases know the tier but have no usable table, so the tier is kept. In the third
  // the tier itself isn't on the ladder, so the player starts over in the lowest one.
  const Case cases[] = {
      {"goldLeague", nullptr, "goldLeague"},
      {"goldLeague", "{not json", "goldLeague"},
      {"retiredLeague", nullptr, "bronzeLeague"},
  };
  for (const Case& c : cases) {
    engine::PlayerPrefs::SetString(ILeagueController::kStorageKey, c.currentId);
    // Removing the record first makes the cases without one independent of what was stored before.
    engine::PlayerPrefs::DeleteKey(std::string(LeagueController::kLeagueKeyPrefix) + c.currentId);
    if (c.record)
      engine::PlayerPrefs::SetString(std::string(LeagueController::kLeagueKeyPrefix) + c.currentId, c.record);
    // A controller of its own is started after the preferences are written, so that it meets them
    // as a new launch would.
    LeagueController controller;
    controller.Init();
    League table = controller.GetCurrentLeague();
    EXPECT_EQ(table.id, c.expectedTier) << c.currentId;
    EXPECT_EQ(table.users.size(), 30u);
    EXPECT_NE(table.GetPlayer(), nullptr);
    // The current id must follow the table that was built: for the retired tier it changes to
    // bronze, or the id and the table would disagree.
    EXPECT_EQ(controller.currentLeagueId(), c.expectedTier);
    EXPECT_TRUE(controller.LoadLeagueOrNull(c.expectedTier)) << "the fresh table is stored";
  }
}

TEST_F(LeagueModelTest, TheTournamentIsCreatedOnceWithItsTimer) {
  EXPECT_EQ(leagues->GetCoreTournament(), nullptr);
  leagues->CreateCoreTournament();
  LeagueGame* game = leagues->GetCoreTournament();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->name, kCoreTournamentTitle);
  EXPECT_DOUBLE_EQ(game->duration, 5 * 86400.0);
  ASSERT_NE(game->GetTimer(), nullptr);
  // An hour passes between the two calls to tell a kept timer from a restarted one: 432000 - 3600
  // = 428400 seconds remain, whereas a restart would show the full 432000.
  world.clock().Advance(3600);
  leagues->CreateCoreTournament();
  EXPECT_EQ(leagues->GetGamesController().GetAllGames().size(), 1u);
  EXPECT_DOUBLE_EQ(game->GetLeftTime(), 5 * 86400.0 - 3600) << "an existing game's timer is not restarted";
  EXPECT_EQ(engine::PlayerPrefs::GetString("LeagueGames"), engine::ToJson(LeagueGamesStored{{*game}}));
  // A second controller reads the preferences alone, which proves that the game was saved and not
  // just held in memory.
  LeagueGamesController reloaded;
  reloaded.Load();
  ASSERT_NE(reloaded.GetGameById(kCoreTournament), nullptr);
}

TEST_F(LeagueModelTest, ADuelRivalIsNearThePlayersPointsWithoutOverflow) {
  struct Case {
    int playerPoints;
    int min;
    int max;
  };
  // The rival's points lie within 20 percent of the player's, so 100 gives 80 to 120, and a player
  // at 0 or below meets a rival with exactly 15. For INT_MAX the lower end is 1717986917.6 rounded
  // up, and the upper end is capped because 1.2 times the value doesn't fit an int.
  const Case cases[] = {{0, 15, 15}, {100, 80, 120}, {INT_MAX, 1717986918, INT_MAX}, {-50, 15, 15}};
  for (const Case& c : cases) {
    League table = leagues->GetCurrentLeague();
    table.GetPlayer()->SetEventPoints(c.playerPoints, kCoreTournament);
    // The changed points are stored before any rival is asked for, since the rival comes from the
    // controller and not from this local table.
    leagues->SaveLeague(table);
    for (int i = 0; i < 20; ++i) {
      LeagueUserPtr bot = leagues->CreateLeagueUser();
      const int points = bot->GetPointByEvent(kCoreTournament);
      EXPECT_GE(points, c.min) << c.playerPoints;
      EXPECT_LE(points, c.max) << c.playerPoints;
      EXPECT_FALSE(bot->IsPlayer());
      EXPECT_FALSE(bot->username.empty());
    }
  }
}

TEST_F(LeagueModelTest, DeveloperKeysChangeNothingOutsideDeveloperMode) {
  leagues->CreateCoreTournament();
  EXPECT_FALSE(leagues->DevAddPlayerPoints(10));
  EXPECT_FALSE(leagues->DevRestartTournamentTimer(10));
  EXPECT_EQ(leagues->GetPlayer()->GetPointByEvent(kCoreTournament), 0);
  DevelopMode::TurnDevelopMode(true);
  EXPECT_TRUE(leagues->DevAddPlayerPoints(10));
  // Without the second argument there is no floor: 10 - 30 leaves the player at -20.
  EXPECT_TRUE(leagues->DevAddPlayerPoints(-30));
  EXPECT_EQ(leagues->GetPlayer()->GetPointByEvent(kCoreTournament), -20);
  EXPECT_TRUE(leagues->DevRestartTournamentTimer(10));
  EXPECT_DOUBLE_EQ(leagues->GetCoreTournament()->GetLeftTime(), 10);
}

TEST_F(LeagueModelTest, DeveloperPanelOperations) {
  leagues->CreateCoreTournament();
  // The chosen start tier may be set at any time but counts only in developer mode; id 3 is gold,
  // the third step of the ladder.
  LeagueSettingsLibrary::SetDevStartLeagueId(3);
  EXPECT_EQ(LeagueSettingsLibrary::Get().GetStartLeagueSettings().stringId, "bronzeLeague")
      << "developer mode off";
  EXPECT_FALSE(leagues->DevAddRandomPointsToBots());
  EXPECT_FALSE(leagues->DevAddCatchUpHours(5));
  DevelopMode::TurnDevelopMode(true);
  EXPECT_EQ(LeagueSettingsLibrary::Get().GetStartLeagueSettings().stringId, "goldLeague");
  leagues->CreateNewStartLeague();
  EXPECT_EQ(leagues->currentLeagueId(), "goldLeague");

  EXPECT_TRUE(leagues->DevAddPlayerPoints(30));
  EXPECT_TRUE(leagues->DevAddPlayerPoints(-50, true));
  EXPECT_EQ(leagues->GetPlayer()->GetPointByEvent(kCoreTournament), 0) << "the panel's -50 stops at 0";
  // From 0 this leaves room for just 20 more points, so the next +50 would overflow by 30 if it
  // were added plainly.
  EXPECT_TRUE(leagues->DevAddPlayerPoints(INT_MAX - 20));
  EXPECT_TRUE(leagues->DevAddPlayerPoints(50));
  EXPECT_EQ(leagues->GetPlayer()->GetPointByEvent(kCoreTournament), INT_MAX) << "the panel's +50 saturates";
  // Back to 0 first, because the range checked below covers the player's row as well as the bots.
  EXPECT_TRUE(leagues->DevAddPlayerPoints(-INT_MAX, true));
  EXPECT_TRUE(leagues->DevAddRandomPointsToBots());
  for (const LeagueUserPtr& user : leagues->GetCurrentLeague().users) {
    EXPECT_GE(user->GetPointByEvent(kCoreTournament), 0);
    EXPECT_LT(user->GetPointByEvent(kCoreTournament), 300);
  }
  // Five more hours for the next catch-up, which passes no level.
  LeagueSimulatorResults forecast;
  // A catch-up by hours replays the seed of the saved forecast, so one is stored under the
  // tournament's key beforehand.
  forecast.randomSeed = 5;
  forecast.averagePlayerPoints = 100;
  forecast.Save(kCoreTournament);
  EXPECT_TRUE(leagues->DevAddCatchUpHours(5));
  // The clock hasn't moved in this test, so the five hours in the log can come only from the
  // developer call.
  LeagueLifeSim::SimCoreTournament(0, 0);
  EXPECT_TRUE(world.Logged("Прошло часов:5"));
}

TEST_F(LeagueModelTest, ThePlayersRowShowsTheProfileIdentity) {
  leagues->SetPlayerIdentity(PlayerIdentity{"Morskaya", 7});
  LeagueUserPtr player = leagues->GetPlayer();
  EXPECT_EQ(player->username, "Morskaya");
  EXPECT_EQ(player->avatarId, 7);
}

}  // namespace
}  // namespace tg
