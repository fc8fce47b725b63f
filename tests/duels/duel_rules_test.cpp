// The duel's rules that need no scene: Elo, the duel word lists, the rival finder's candidates, odds and
// caps under a seeded generator, the result bookkeeping on a league table, and the room records.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "duels/crab_game_controller.h"
#include "duels/duel_connect.h"
#include "duels/elo_rating.h"
#include "duels/game_info.h"
#include "duels/get_random_word_from_list.h"
#include "duels/rival_anagram_gen.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/text/utf8.h"

namespace tg {
namespace {

// ---- Elo ----

TEST(EloRating, MovesBothRatingsByTheExpectedScore) {
  using R = EloRating::ResultType;
  // At 1600 against 1400 the expected score is 1 / (1 + 10^(-200/400)) = 0.76, so a win moves 20 *
  // (1 - 0.76) = 4.8 points from the loser to the winner. At equal ratings it is 0.5 and a win
  // moves 10.
  struct Case {
    float a, b;
    R result;
    float newA, newB;
  };
  for (const Case& c : {Case{1400, 1400, R::winA, 1410, 1390}, Case{1400, 1400, R::draw, 1400, 1400},
                        Case{1400, 1400, R::winB, 1390, 1410}, Case{1600, 1400, R::winA, 1604.8f, 1395.2f}}) {
    const auto rated = EloRating::CalcEloRating(c.a, c.b, 20, c.result);
    EXPECT_NEAR(rated[0], c.newA, 0.05f) << c.a << " vs " << c.b;
    EXPECT_NEAR(rated[1], c.newB, 0.05f) << c.a << " vs " << c.b;
  }
  // A result that is none of the three leaves both ratings as they were, without an error.
  const auto unknown = EloRating::CalcEloRating(1500, 1300, 20, static_cast<R>(7));
  EXPECT_EQ(unknown[0], 1500);
  EXPECT_EQ(unknown[1], 1300);
  EXPECT_NEAR(EloRating::Probability(1400, 1400), 0.5f, 1e-6);
}

// ---- the word lists ----

TEST(DuelWordList, SplitsAtEveryLineBreakKeepsEntriesAsWrittenAndExcludesExactly) {
  // A blank line and the break after the last entry yield no empty words, while the space behind
  // the last word stays and would count in an exact comparison.
  EXPECT_EQ(GetRandomWordFromList::LoadTXT("кот\r\nпёс\n\nКит \r"),
            (std::vector<std::string>{"кот", "пёс", "Кит "}));
  // Both copies of the excluded word go, but the capitalised one stays: exclusion compares case as
  // well.
  EXPECT_EQ(GetRandomWordFromList::Clear({"кот", "Кот", "пёс", "кот"}, {"кот"}),
            (std::vector<std::string>{"Кот", "пёс"}));
}

TEST(DuelWordList, TheStartWordsFixTheFirstDuelsOfTheirLanguage) {
  engine::testing::World world;
  auto* list = engine::GameObject::Create("Lists")->AddComponent<GetRandomWordFromList>();
  list->rusText = "арбуз\nбелка";
  list->rusExclude = "белка";
  list->rusStartText = "старт\nмечта\nпесок";
  list->engText = "apple";
  list->Load(GameLanguage::Russian);
  EXPECT_EQ(list->dict, std::vector<std::string>{"арбуз"});
  // The argument is checked against the three start words: 2 is the last that has one, 3 hands
  // over to random words. The getter itself answers an index out of range, negative ones too, with
  // an empty string.
  EXPECT_TRUE(list->CanUseStartWords(2));
  EXPECT_FALSE(list->CanUseStartWords(3));
  EXPECT_EQ(list->GetStartWord(1), "мечта");
  EXPECT_EQ(list->GetStartWord(5), "");
  EXPECT_EQ(list->GetStartWord(-1), "");
  list->Load(GameLanguage::English);
  EXPECT_FALSE(list->CanUseStartWords(0)) << "no English start list: the first duel is already random";
  EXPECT_EQ(list->GetRandom(), "apple");
}

// ---- the rival finder ----

class Finder : public ::testing::Test {
 protected:
  Finder() { finder = engine::GameObject::Create("Finder")->AddComponent<RivalAnagramGen>(); }
  // Attempts on a queue kept at one word (so no waiting words weigh in) with the word counts held.
  int Entered(int tries, int inputed, int playerWords) {
    int entered = 0;
    for (int i = 0; i < tries; ++i) {
      // All three values are set again on each pass, because an attempt uses up its waiting word
      // and an entry would shift the word counts that decide the next chance.
      finder->inputedWords.assign(static_cast<size_t>(inputed), "x");
      finder->playerWordsCount = playerWords;
      finder->waitingWords = {"word"};
      entered += finder->Attempt();
    }
    return entered;
  }
  engine::testing::World world;
  RivalAnagramGen* finder = nullptr;
};

TEST_F(Finder, CandidatesDrawTheWordsLettersWithoutReplacement) {
  // The fixed seed keeps the run repeatable; 300 draws are enough for each length from the minimum
  // of 3 to the full five letters to turn up.
  engine::Random::InitState(11);
  finder->sourceWord = "арбуз";
  finder->min = 3;
  std::set<size_t> lengths;
  for (int i = 0; i < 300; ++i) {
    // Counted in code points, since a Cyrillic letter takes two bytes in UTF-8 and the byte length
    // would be double.
    const std::u32string c = engine::Utf8ToU32(finder->GetRandomWord());
    lengths.insert(c.size());
    std::multiset<char32_t> pool{U'а', U'р', U'б', U'у', U'з'};
    for (char32_t ch : c) {
      auto at = pool.find(ch);
      ASSERT_NE(at, pool.end()) << "a letter used twice or not in the word";
      pool.erase(at);
    }
  }
  EXPECT_EQ(lengths, (std::set<size_t>{3, 4, 5}));
}

TEST_F(Finder, QueuesOnlyWordsOfTheDictionaryTextAndEachOnce) {
  // An entry needs its colon: "ток:" is queued with nothing behind it, while "коток" has no colon
  // and is refused. The repeated "кот" is dropped while the first still waits.
  finder->LoadDictionary("кот:животное\r\nток:\nкоток\n");
  finder->OnValidCandidate("кот");
  finder->OnValidCandidate("кот");
  finder->OnValidCandidate("коток");
  finder->OnValidCandidate("ток");
  EXPECT_EQ(finder->waitingWords, (std::vector<std::string>{"кот", "ток"}));
}

TEST_F(Finder, EntersATriedWordByItsLevelLessTheWordDifferenceImpact) {
  // One win lifts the cap for players without a win, which would otherwise hold back the case with
  // six words entered.
  finder->playerDuelWins = 1;
  finder->SetLevel(50);
  EXPECT_EQ(finder->GetRivalLevel(), 50);
  struct Case {
    int inputed, playerWords;
    double chance;  // (level - impact) / 100
  };
  // Impact 4 at equal counts, 0 four words behind, 9 two ahead, 20 five ahead and on.
  for (const Case& c : {Case{0, 0, 0.46}, Case{0, 4, 0.50}, Case{2, 0, 0.41}, Case{6, 0, 0.30}}) {
    // Seeding per case keeps the cases independent of their order. With 4000 tries the standard
    // error is about 0.008, so the margin of 0.03 leaves room for chance.
    engine::Random::InitState(5);
    const int tries = 4000;
    const double share = static_cast<double>(Entered(tries, c.inputed, c.playerWords)) / tries;
    EXPECT_NEAR(share, c.chance, 0.03) << c.inputed << " entered against " << c.playerWords;
  }
}

TEST_F(Finder, NeverEntersMoreThanFiveWordsAgainstAPlayerWithoutADuelWin) {
  engine::Random::InitState(3);
  finder->SetLevel(100);
  finder->playerDuelWins = 0;
  // The queue is filled directly because OnValidCandidate would take the same word once. The loop
  // below ends because an attempt removes its word whether or not it is entered, also after the
  // cap is reached.
  finder->waitingWords.assign(20, "word");
  int entered = 0;
  while (!finder->waitingWords.empty()) entered += finder->Attempt();
  EXPECT_EQ(entered, RivalAnagramGen::kNoWinCap);
  EXPECT_TRUE(finder->waitingWords.empty()) << "every word gets one attempt";
}

// ---- the bookkeeping ----

LeagueUserPtr User(const std::string& id, const std::string& name, int power, int points,
                   const std::string& game = kCoreTournament) {
  auto user = std::make_shared<LeagueUser>();
  user->id = id;
  user->username = name;
  user->power = power;
  user->SetEventPoints(points, game);
  return user;
}

TEST(DuelBookkeeping, PointsGamesAddAFifthOrATenthOfTheAverageAndEloGamesRate) {
  engine::testing::World world;
  // The average passed in is 52: a fifth is 10.4 and a tenth 5.2, which give 10 points for a win
  // and 5 to each side for a draw, and the loser of a points game loses none. The Elo cases start
  // level at 1400, so a win moves 10 both ways and a draw nothing.
  struct Case {
    std::string game;
    BattleResultType result;
    int player, rival;  // the points after
    int wins, loses, draws;
  };
  const std::string elo = "eloBattle";
  for (const Case& c : {Case{kCoreTournament, BattleResultType::playerWin, 110, 100, 1, 0, 0},
                        Case{kCoreTournament, BattleResultType::draw, 105, 105, 0, 0, 1},
                        Case{kCoreTournament, BattleResultType::rivalWin, 100, 110, 0, 1, 0},
                        Case{elo, BattleResultType::playerWin, 1410, 1390, 1, 0, 0},
                        Case{elo, BattleResultType::draw, 1400, 1400, 0, 0, 1}}) {
    const int start = c.game == elo ? 1400 : 100;
    League league;
    league.users = {User(kPlayerUserId, "me", 0, start, c.game)};
    LeagueUser rival = *User("", "crab", 30, start, c.game);
    CrabGameController::SetPointsByBattleResult(league, rival, c.game, 52, c.result);
    const LeagueUser& player = *league.users[0];
    EXPECT_EQ(player.GetPointByEvent(c.game), c.player) << c.game << " " << ToString(c.result);
    EXPECT_EQ(rival.GetPointByEvent(c.game), c.rival) << c.game << " " << ToString(c.result);
    EXPECT_EQ(std::tuple(player.wins, player.loses, player.draws), std::tuple(c.wins, c.loses, c.draws));
  }
}

TEST(DuelBookkeeping, SimulatedDuelsGoToOtherMembersTournamentPoints) {
  engine::testing::World world;
  engine::Random::InitState(9);
  {
    League league;
    // Two of the three members are barred, the player and the one who shares the rival's name, so
    // the wins can only fall to the third.
    league.users = {User(kPlayerUserId, "me", 0, 50), User("", "crab", 90, 10), User("", "only", 10, 0)};
    CrabGameController::SimulateOtherLeague(league, "crab", 50);
    EXPECT_EQ(league.users[0]->GetPointByEvent(kCoreTournament), 50) << "never the player";
    EXPECT_EQ(league.users[1]->GetPointByEvent(kCoreTournament), 10) << "never the rival's namesake";
    const int won = league.users[2]->GetPointByEvent(kCoreTournament);
    // A fifth of the average 50 is 10 a win, and 20 % either way makes 8 to 12; three wins give 24
    // to 36.
    EXPECT_GE(won, 3 * 8);
    EXPECT_LE(won, 3 * 12) << "three wins of 10 +- 20 %";
  }
  {
    League league;
    league.users = {User(kPlayerUserId, "me", 0, 50), User("", "a", 40, 0)};
    CrabGameController::SimulateOtherLeague(league, "crab", 0);
    EXPECT_EQ(league.users[1]->GetPointByEvent(kCoreTournament), 0) << "an empty history gains nothing";
  }
  {
    League league;
    league.users = {User(kPlayerUserId, "me", 0, 50)};
    CrabGameController::SimulateOtherLeague(league, "crab", 50);
    EXPECT_EQ(league.users[0]->GetPointByEvent(kCoreTournament), 50);
  }
}

TEST(DuelBookkeeping, ASurrenderGivesTheRivalAFifthOfTheAverageAlsoInTheEloGame) {
  League league;
  // A fifth of 52 is 10.4, so 10 whole points are added to 1400. The call works on a league
  // without users.
  LeagueUser rival = *User("", "crab", 30, 1400, "eloBattle");
  CrabGameController::SurrenderLeague(league, rival, "eloBattle", 52);
  EXPECT_EQ(rival.GetPointByEvent("eloBattle"), 1410);
}

// ---- the room records ----

engine::Json Room(const std::string& text) {
  return engine::Json::parse(text);
}

TEST(DuelRoom, RaisesEachWordOnceLettersOnlyOfTheRivalAndStatesOnlyWhenTheyChange) {
  GameInfo room;
  room.ownId = "me";
  const engine::Json value = Room(R"({"players":["me","you"],
      "words":{"you":{"КОТ":1,"ТОК":2},"stranger":{"КИТ":3}},
      "playerStates":{"you":{"state":"ready"}},"addLetter":{"me":"А"}})");
  // The player list must be filled before the room is applied, since words are accepted from
  // listed players.
  room.playerInfoList = GameInfo::PlayersOf(value, "me");
  std::vector<std::string> words, letters, states;
  auto w = room.OnNewWordFound.Subscribe(
      [&](const std::string& word, const std::string&) { words.push_back(word); });
  auto l = room.OnRivalAddLetter.Subscribe([&](const std::string& letter) { letters.push_back(letter); });
  auto s = room.OnPlayerStateUpdate.Subscribe(
      [&](const std::string&, const std::string& st) { states.push_back(st); });
  // The same snapshot is applied twice: what the first pass raised is remembered in the room, so
  // the second raises nothing.
  room.ApplyRoom(value);
  room.ApplyRoom(value);
  EXPECT_EQ(words, (std::vector<std::string>{"КОТ", "ТОК"})) << "a player outside the room is ignored";
  EXPECT_TRUE(letters.empty()) << "the client's own letter raises nothing";
  EXPECT_EQ(room.grantedLetter, "А");
  EXPECT_EQ(states, std::vector<std::string>{"ready"});
  room.ApplyRoom(Room(R"({"addLetter":{"you":"О"}})"));
  EXPECT_EQ(letters, std::vector<std::string>{"О"});
}

TEST(DuelRoom, ARivalWhoLeftWinsOverTwoReadyStates) {
  engine::testing::World world;
  auto connect = std::make_shared<DuelConnect>();
  connect->playerId = "me";
  int left = 0, ready = 0;
  auto a = connect->OnRivalLeftMatch.Subscribe([&] { ++left; });
  auto b = connect->OnAllPlayersReady.Subscribe([&] { ++ready; });
  // Both ready flags are true here, yet the leftMatch state takes precedence and suppresses the
  // ready event.
  connect->OnReadyValueChanged(
      Room(R"({"readyStates":{"me":true,"you":true},"playerStates":{"you":{"state":"leftMatch"}}})"));
  EXPECT_EQ(std::pair(left, ready), std::pair(1, 0));
  connect->OnReadyValueChanged(Room(R"({"readyStates":{"me":true,"you":true}})"));
  EXPECT_EQ(std::pair(left, ready), std::pair(1, 1));
  connect->OnReadyValueChanged(Room(R"({"readyStates":{"me":true}})"));
  EXPECT_EQ(ready, 1);
}

// A reply without gameId and a JSON null both end in a null pointer instead of a half-filled room,
// so a caller has one check to make.
TEST(DuelRoom, AJoinReplyWithoutARoomIdGivesNoRoom) {
  EXPECT_EQ(GameInfo::FromReply(Room(R"({"players":["me"]})")), nullptr);
  EXPECT_EQ(GameInfo::FromReply(Room("null")), nullptr);
  auto room = GameInfo::FromReply(Room(R"({"gameId":"g1","word":"АРБУЗ","players":["me"]})"));
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->word, "АРБУЗ");
  EXPECT_EQ(room->players.size(), 1u);
}

}  // namespace
}  // namespace tg
