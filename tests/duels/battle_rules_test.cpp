// The battle mode's rules that need no scene: the crab's cut and level, the decision, the room record's
// words and states, the lobby's seen games and the player's switch of its notices, the rating board's rows and the finder's entry odds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/battle_settings.h"
#include "core/game_manager.h"
#include "core/options.h"
#include "duels/battle_backend.h"
#include "duels/battle_controller.h"
#include "duels/battle_scene_controller.h"
#include "duels/get_random_word_from_list.h"
#include "duels/leaderboard.h"
#include "duels/lobby_listener.h"
#include "duels/rival_anagram_gen.h"
#include "duels/rival_sim.h"
#include "engine/json/json.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/rich_text.h"

namespace tg {
namespace {

// gtest builds a new fixture for each test, so each one starts with its own world. The test of an
// absent crab level relies on that, because no stored level may be left over from elsewhere.
class BattleRules : public ::testing::Test {
 protected:
  engine::testing::World world;
};

// Seeds the generator before the cut, so the random stop depends on the seed alone and the same
// seed gives the same list. A new controller is made on each call, so no word list carries over
// between seeds.
std::vector<std::string> Cut(const std::vector<std::string>& crab, int player, int seed) {
  engine::Random::InitState(seed);
  auto* cpu = engine::GameObject::Create("Cpu")->AddComponent<BattleCPUController>();
  cpu->cpuWordList = crab;
  return cpu->CutCPUListByPlayerPoints(player);
}

TEST_F(BattleRules, TheCutKeepsTheCrabAheadAndStopsAtRandomAfterPassingThePlayer) {
  // 4 + 5 = 9 is not above 10, 15 is: those three always stay, the 3 with chance 0.7.
  const std::vector<std::string> crab{"СОРТ", "ТРОПА", "ПАСТОР", "РОТ"};
  // Counts how often the fourth word was dropped and how often it stayed.
  int kept3 = 0, kept4 = 0;
  for (int seed = 1; seed <= 200; ++seed) {
    const std::vector<std::string> kept = Cut(crab, 10, seed);
    // This has to be an ASSERT: the next check reads begin() + 3 and would run past the end of a
    // shorter list.
    ASSERT_GE(kept.size(), 3u) << seed;
    EXPECT_EQ(std::vector<std::string>(kept.begin(), kept.begin() + 3),
              std::vector<std::string>(crab.begin(), crab.begin() + 3));
    (kept.size() == 3 ? kept3 : kept4)++;
  }
  // The expected split is about 60 to 140. The limits are loose, and since the seeds are fixed at
  // 1 to 200 the counts repeat from run to run.
  EXPECT_GT(kept3, 30);  // about 0.3 of 200
  EXPECT_GT(kept4, 100);
  EXPECT_EQ(Cut(crab, 10, 7), Cut(crab, 10, 7));  // a seed replays its cut
}

TEST_F(BattleRules, TheDecisionCountsLettersNotWords) {
  struct Case {
    std::vector<std::string> player, rival;
    BattleResultType result;
  };
  // The first case is 3 + 5 = 8 letters against 8, a draw although the player has two words to
  // one. The last is 4 × 3 = 12 against 8, so many short words can beat one long one. An empty
  // list counts as 0 and loses to two letters.
  for (const Case& c :
       {Case{{"КОТ", "ТРОПА"}, {"ПАСТОРОК"}, BattleResultType::draw},
        Case{{"ТОРТ"}, {"РОТ"}, BattleResultType::playerWin}, Case{{}, {"ЁЖ"}, BattleResultType::rivalWin},
        Case{{"КИТ", "КОТ", "ТОК", "КТО"}, {"ПАСТОРОК"}, BattleResultType::playerWin}}) {
    EXPECT_EQ(BattlePoints::Decide(BattlePoints::GetPoints(c.player), BattlePoints::GetPoints(c.rival)),
              c.result);
  }
}

TEST_F(BattleRules, TheCrabLevelFallsWhenItWinsRisesWhenItLosesAndStaysInItsRange) {
  // The step is random, so a case gives inclusive bounds for the next level; equal bounds demand
  // an exact value.
  struct Case {
    int level;
    BattleResultType result;
    int low, high;
  };
  // From 50 a crab win takes off 1 or 2 and a loss adds 1 to 4. The cases near the ends check the
  // limits: 11 less 2 would be 9 but stops at 10, and 98 plus 4 would be 102 but stops at 100. A
  // draw changes nothing.
  for (const Case& c :
       {Case{11, BattleResultType::rivalWin, 10, 10}, Case{50, BattleResultType::rivalWin, 48, 49},
        Case{98, BattleResultType::playerWin, 99, 100}, Case{50, BattleResultType::playerWin, 51, 54},
        Case{50, BattleResultType::draw, 50, 50}, Case{100, BattleResultType::playerWin, 100, 100}}) {
    // Forty seeds draw different steps, and the bounds must hold for each of them.
    for (int seed = 1; seed <= 40; ++seed) {
      engine::Random::InitState(seed);
      const int next = BattleResult::NextCrabLevel(c.level, c.result);
      EXPECT_GE(next, c.low) << c.level;
      EXPECT_LE(next, c.high) << c.level;
    }
  }
}

TEST_F(BattleRules, AnAbsentOrZeroCrabLevelReadsFifty) {
  EXPECT_EQ(RivalSim::StoredCrabLevel(), 50);
  // A stored 0 is treated like a missing key and not as the lowest level, so 0 can't be used to
  // store a real level.
  engine::PlayerPrefs::SetInt(RivalSim::kCrabLevelKey, 0);
  EXPECT_EQ(RivalSim::StoredCrabLevel(), 50);
  engine::PlayerPrefs::SetInt(RivalSim::kCrabLevelKey, 37);
  EXPECT_EQ(RivalSim::StoredCrabLevel(), 37);
}

TEST_F(BattleRules, TheRoomRecordAnnouncesAWordOnceAndAStateOnlyWhenItChanges) {
  BattleController::GameInfo room;
  // Only these two ids belong to the room; "stranger" below is not among them.
  room.playerInfoList = {{"me", {}, {}}, {"rival", {}, {}}};
  std::vector<std::string> words, states;
  auto w = room.OnNewWordFound.Subscribe(
      [&](const std::string& word, const std::string& id) { words.push_back(id + ":" + word); });
  auto s = room.OnPlayerStateUpdate.Subscribe(
      [&](const std::string& id, const std::string& state) { states.push_back(id + ":" + state); });
  room.AddWordByPlayer("rival", "КОТ");
  // Repeats are judged per player: the rival's second КОТ is silent, yet the same word from "me"
  // further down is still announced.
  room.AddWordByPlayer("rival", "КОТ");
  // A word from an id outside the player list is dropped. A state from such an id is treated
  // differently below: it is announced and kept.
  room.AddWordByPlayer("stranger", "ТОК");
  room.AddWordByPlayer("me", "КОТ");
  EXPECT_EQ(words, (std::vector<std::string>{"rival:КОТ", "me:КОТ"}));
  room.SetPlayerState("rival", "readyForRematch");
  room.SetPlayerState("rival", "readyForRematch");
  // Being ready for a rematch is a state too, but it doesn't count as leaving.
  EXPECT_FALSE(room.SomeoneLeft());
  room.SetPlayerState("rival", "leftMatch");
  room.SetPlayerState("stranger", "leftLobby");  // kept as a new entry
  EXPECT_EQ(states,
            (std::vector<std::string>{"rival:readyForRematch", "rival:leftMatch", "stranger:leftLobby"}));
  EXPECT_TRUE(room.SomeoneLeft());
}

TEST_F(BattleRules, TheResultsPointsAreReadForTheCallerWhereverItStands) {
  BattleController::BattleResultResponce r;
  r.players = {"rival", "me"};
  r.points = {7, 12};
  r.ratings = {1390, 1410};
  // The pair is the caller's own points first, then the opponent's. Points are matched to players
  // by index, so "me" at index 1 reads 12 and then 7, and "rival" reads the reverse.
  EXPECT_EQ(BattleController::PointsOf(r, "me"), std::make_pair(12, 7));
  EXPECT_EQ(BattleController::PointsOf(r, "rival"), std::make_pair(7, 12));
  EXPECT_EQ(BattleController::PointsOf(r, "other"), std::nullopt);
  // With fewer points than players there is no value at index 1, so the answer is nullopt instead
  // of a read past the end.
  r.points = {7};
  EXPECT_EQ(BattleController::PointsOf(r, "me"), std::nullopt);
}

TEST_F(BattleRules, TheLobbyAnnouncesEachNewGameOfTheLanguageOnce) {
  // This list is carried through the whole test, so the order of the cases matters: each one
  // counts only the ids that earlier calls did not add.
  std::vector<std::string> seen;
  const auto lobby = [](const char* text) { return *engine::ParseJson(text); };
  // What the first read finds is seen without a notice; here as the first change.
  EXPECT_EQ(LobbyListener::AddNewGames(lobby(R"({"g1":{"language":"Russian"}})"), "Russian", seen), 1);
  struct Case {
    const char* lobby;
    int added;
  };
  // In the first case g1 is already in the list, so only g2 and g3 count. Entries with a missing
  // or non-text language, entries that are not objects, and a lobby that is an array add nothing
  // and raise no error.
  for (const Case& c : {
           Case{R"({"g1":{"language":"Russian"},"g2":{"language":"Russian"},"g3":{"language":"Russian"}})",
                2},
           Case{R"({"g4":{"language":"English"}})", 0},  // another language: not remembered
           Case{R"({})", 0},
           Case{R"({"g2":{"language":"Russian"}})", 0},                                // left and came back
           Case{R"({"g5":{"mode":"battle"},"g6":{"language":7},"g7":"Russian"})", 0},  // no language
           Case{R"([1,2])", 0},
       }) {
    EXPECT_EQ(LobbyListener::AddNewGames(lobby(c.lobby), "Russian", seen), c.added) << c.lobby;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"g1", "g2", "g3"}));
  // g4 was skipped earlier without being remembered, so it still counts as new once its own
  // language is asked for.
  EXPECT_EQ(LobbyListener::AddNewGames(lobby(R"({"g4":{"language":"English"}})"), "English", seen), 1);
}

TEST_F(BattleRules, OneLobbyChangeGivesOneNoticeAndOnlyWhileTheListenerIsActive) {
  auto* lobby = engine::GameObject::Create("Lobby")->AddComponent<LobbyListener>();
  int notices = 0;
  auto sub = lobby->OnLobbyUpdate.Subscribe([&] { ++notices; });
  const auto two = *engine::ParseJson(R"({"g1":{"language":"Russian"},"g2":{"language":"Russian"}})");
  // The handler is called directly, in place of a change from the server. While inactive it must
  // also leave the seen list empty, or these games would give no notice after activation.
  lobby->OnLobbyValueChanged(two);  // not active: a failed first read listens to nothing
  EXPECT_EQ(notices, 0);
  EXPECT_TRUE(lobby->lobbyGames.empty());
  lobby->lobbyListenerIsActive = true;
  lobby->OnLobbyValueChanged(two);
  // Two new games in one change give a single notice, and the same lobby a second time gives none.
  lobby->OnLobbyValueChanged(two);
  EXPECT_EQ(notices, 1);
  lobby->StopListenToLobby();  // never listened: stays as it is
  EXPECT_TRUE(lobby->lobbyListenerIsActive);
}

// The player's switch off: the listener still runs and keeps its seen games, but announces none, so turning
// it on again announces only games that came after.
TEST_F(BattleRules, WithTheLobbySwitchOffNoNoticeComesAndTheGamesStillCountAsSeen) {
  auto& hub = static_cast<GameManager&>(GameManager::Instance());
  hub.CreateAdController();  // the options
  hub.Options()->SetValue(OptionName::ListenToLobby, false);
  // The switch silences the notices but does not stop the listening, so this stays true with the
  // option off. Stopping it would leave the seen list out of date.
  EXPECT_TRUE(BattleSettings::GetSettings().DoesListenToLobby());
  EXPECT_TRUE(world.Logged("LISTEN_TO_LOBBY:False"));
  auto* lobby = engine::GameObject::Create("Lobby")->AddComponent<LobbyListener>();
  lobby->lobbyListenerIsActive = true;
  int notices = 0;
  auto sub = lobby->OnLobbyUpdate.Subscribe([&] { ++notices; });
  const auto json = [](const char* text) { return *engine::ParseJson(text); };
  lobby->OnLobbyValueChanged(json(R"({"g1":{"language":"Russian"}})"));
  EXPECT_EQ(notices, 0);
  EXPECT_EQ(lobby->lobbyGames, std::vector<std::string>{"g1"});

  hub.Options()->SetValue(OptionName::ListenToLobby, true);
  // g1 arrived while the switch was off and is already seen, so only g2 in the next change gives a
  // notice.
  lobby->OnLobbyValueChanged(json(R"({"g1":{"language":"Russian"}})"));
  EXPECT_EQ(notices, 0);
  lobby->OnLobbyValueChanged(json(R"({"g1":{"language":"Russian"},"g2":{"language":"Russian"}})"));
  EXPECT_EQ(notices, 1);
}

TEST_F(BattleRules, TheBoardIsShownFromTheTopWithTheOwnRowTakingTheProfilesRating) {
  Leaderboard board;
  board.users = {{"Ann", 1, 1500, ""}, {"Me", 0, 1400, "uid"}, {"Bob", 2, 1600, ""}};
  // The own row is found by its id, takes the name and rating passed in, and is then placed by the
  // new rating: 1650 goes above 1600 and 1500, although the stored 1400 would have put it last.
  const std::vector<LeaderboardUser> own = board.RowsForShow("uid", "Marina", 1650);
  ASSERT_EQ(own.size(), 3u);
  EXPECT_EQ(own[0].u, "Marina");
  EXPECT_EQ(own[0].r, 1650);
  EXPECT_EQ(own[1].r, 1600);
  EXPECT_EQ(own[2].r, 1500);
  // Without an own row the given order stands, the last row at the top.
  const std::vector<LeaderboardUser> other = board.RowsForShow("someone", "X", 1);
  EXPECT_EQ(other[0].r, 1600);
  EXPECT_EQ(other[1].r, 1400);
  EXPECT_EQ(other[2].r, 1500);
  // Equal ratings keep their order.
  board.users = {{"A", 0, 1400, ""}, {"B", 0, 1400, ""}, {"Me", 0, 1300, "uid"}};
  // The own row rises from 1300 to 1400, so all three are equal. The stored order A, B, Me is then
  // read from its end, which gives Me, B, A.
  const std::vector<LeaderboardUser> ties = board.RowsForShow("uid", "Me", 1400);
  EXPECT_EQ(ties[0].u, "Me");
  EXPECT_EQ(ties[1].u, "B");
  EXPECT_EQ(ties[2].u, "A");
  EXPECT_TRUE(Leaderboard{}.RowsForShow("uid", "Me", 1400).empty());
}

TEST_F(BattleRules, TheBoardsReplyIsAJsonStringDecodedBeforeItIsRead) {
  // A name with a quote and a backslash survives; cutting characters and dropping backslashes would not.
  const std::string inner = R"({"users":[{"u":"Ann \"the\" C\\D","w":3,"r":1500,"i":""},)"
                            R"({"u":"Me","w":0,"r":1400,"i":""}],"playerPos":1})";
  // Wrapping the text in Json makes it a JSON string value, so FromReply has to parse the content
  // of that string a second time to reach the board.
  std::optional<Leaderboard> board = Leaderboard::FromReply(engine::Json(inner));
  ASSERT_TRUE(board);
  ASSERT_EQ(board->users.size(), 2u);
  EXPECT_EQ(board->users[0].u, "Ann \"the\" C\\D");
  EXPECT_EQ(board->playerPos, 1);
  // Received stamps the time and writes the given id into the row at playerPos, counted from zero:
  // position 1 marks the second row. RowsForShow needs that id to find the own row.
  board->Received(1000, "uid");
  EXPECT_EQ(board->users[1].i, "uid");
  EXPECT_EQ(board->lastUpdateUTCTime, 1000);
  // Not on the board: no row is marked.
  board->playerPos = -1;
  board->users[1].i.clear();
  board->Received(2000, "uid");
  EXPECT_TRUE(board->users[0].i.empty() && board->users[1].i.empty());
  // Text that doesn't parse gives an empty optional, while a reply that is already an object is
  // accepted as it is.
  EXPECT_FALSE(Leaderboard::FromReply(engine::Json("not json")));
  EXPECT_TRUE(Leaderboard::FromReply(*engine::ParseJson(inner)));
}

TEST_F(BattleRules, TheStoredBoardFallsBackToAFreshOneWhenItDoesNotRead) {
  Leaderboard board;
  board.users = {{"Ann", 1, 1500, ""}};
  board.lastUpdateUTCTime = 42;
  LeaderboardStorage::Store(board);
  EXPECT_EQ(LeaderboardStorage::GetLeaderboard().lastUpdateUTCTime, 42);
  // Broken stored text must not throw or give half a board. A fresh board has time 0 and no users.
  engine::PlayerPrefs::SetString(LeaderboardStorage::LEADERBOARD, "{broken");
  EXPECT_EQ(LeaderboardStorage::GetLeaderboard().lastUpdateUTCTime, 0);
  EXPECT_TRUE(LeaderboardStorage::GetLeaderboard().users.empty());
}

TEST_F(BattleRules, TheCrabEntersATriedWordByItsLevelAgainstTheWordsItIsAheadOrBehind) {
  struct Case {
    int rand, inputed, player, waiting;
    float level;
    bool enters;
  };
  // The draw plus an impact must be strictly below the level times 100. With ten words waiting it
  // is 46 + 4 - 1 = 49, which passes. Five words ahead, 31 + 20 = 51 fails and 29 + 20 = 49
  // passes, so a leading crab enters words less often.
  for (const Case& c : {
           Case{45, 0, 0, 0, 0.5f, true},   // 45 + 4 < 50
           Case{46, 0, 0, 0, 0.5f, false},  // 50 is not below 50
           Case{46, 0, 0, 10, 0.5f, true},  // ten waiting words take a point off
           Case{49, 0, 4, 0, 0.5f, true},   // four behind the player: no impact
           Case{31, 5, 0, 0, 0.5f, false},  // five ahead: impact 20
           Case{29, 5, 0, 0, 0.5f, true},
       }) {
    EXPECT_EQ(RivalAnagramGen::Enters(c.rand, c.inputed, c.player, c.waiting, c.level), c.enters) << c.rand;
  }
}

TEST_F(BattleRules, TheWordListSplitsAtEveryLineEndAndDropsBlankLines) {
  // Covers the three line ends in one text: \r\n, \n and a lone \r. Neither the empty line in the
  // middle nor the end after the last word may give an empty entry.
  EXPECT_EQ(GetRandomWordFromList::LoadTXT("кот\r\nток\n\nкто\r"),
            (std::vector<std::string>{"кот", "ток", "кто"}));
  EXPECT_EQ(GetRandomWordFromList::LoadTXT("батрак\rватник"), (std::vector<std::string>{"батрак", "ватник"}));
  EXPECT_TRUE(GetRandomWordFromList::LoadTXT("\r\n").empty());
}

TEST_F(BattleRules, AStrangersNameOrWordOpensNoMarkup) {
  for (const char* text : {"<b>Ann</b>", "<color=#ff0000ff>x", "a<size=90>b", "plain"}) {
    // Shown in rich text, it reads as it stands, in the text's own style.
    const std::string shown = engine::EscapeRichText(text);
    // Escaping and then parsing must give back one line with one run holding the original text. A
    // tag that took effect would vanish from the text or change the style.
    EXPECT_EQ(engine::ParseStyledLines(shown, true), (std::vector<engine::StyledLine>{{{text}}})) << text;
  }
  EXPECT_EQ(engine::EscapeRichText("Марина"), "Марина");
}

}  // namespace
}  // namespace tg
