// A battle against the crab in the battle scene: the word comes from the list, the player's words count
// their letters while the crab's stay hidden, the time-out reveals them and decides, the bet comes back
// once, the crab's level moves, and the rematch takes the bet again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/battle_settings.h"
#include "core/scene_names.h"
#include "core/wallet.h"
#include "crossword/find_in_scene.h"
#include "duels/battle_controller.h"
#include "duels/battle_scene.h"
#include "duels/battle_scene_controller.h"
#include "duels/battle_widgets.h"
#include "duels/leaderboard.h"
#include "duels/rival_anagram_gen.h"
#include "duels/rival_sim.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "tests/crossword/controller_fixture.h"
#include "ui/win_storage.h"

namespace tg::testing {
namespace {

// One entry per line, the word before the colon and its clue after it. The tests lean on what is
// missing too: "сопр" has fitting letters but no entry.
constexpr const char* kDictionary =
    "кот:зверь\nток:течение\nкто:вопрос\nрот:часть лица\nтор:фигура\n"
    "торт:сладость\nпорт:гавань\nсорт:вид\nтрос:канат\nрост:высота\n";

// Boots the game with a tiny dictionary and one possible battle word, then loads the battle scene
// and leaves it in the lobby. Tests start a round with StartCrab or through the room's messages,
// and let time run with Pass.
class BattleRound : public ControllerTest {
 protected:
  void SetUp() override {
    // The file has to exist before Boot. Its line ends in a carriage return, which must not reach
    // the battle word: the tests expect exactly "СПОРТ".
    assets.Write("words_rus/goodWords6.txt", "спорт\r");
    Boot({Level({{"кот", 0, 0}})}, kDictionary);
    hub->Wallet()->SetWalletItem(WalletItem::Coins, 100);
    // The scene must be registered before it can be loaded by name.
    RegisterBattleScene();
    engine::Scenes().LoadScene(kBattleScene);
    world.Step(3);
    scene = FindInActiveScene<BattleSceneController>();
    ASSERT_NE(scene, nullptr);
    finder = scene->rivalSim->rivalAnagramGen.get();
  }
  // Runs the world for a stretch of unscaled time, so a changed time scale does not alter how long
  // it lasts, and moves the clock along with every step. The 1e-9 keeps rounding in the summed
  // steps from adding one step too many.
  void Pass(double seconds) {
    const double end = world.engine().time().unscaledTime + seconds - 1e-9;
    while (world.engine().time().unscaledTime < end) {
      world.clock().Advance(world.dt());
      world.Step();
    }
  }
  // A failed assertion here leaves only this helper, which is why callers wrap it in
  // ASSERT_NO_FATAL_FAILURE.
  void StartCrab() {
    ASSERT_NE(scene->waitingPanel.get(), nullptr);
    scene->waitingPanel->StartCompBattle();
    world.Step(3);
    finder->Stop();  // the crab's words are the test's
  }
  int Coins() const { return hub->Wallet()->GetWalletItem(WalletItem::Coins); }
  // A missing text gives an empty string, so the comparison fails instead of the test crashing.
  std::string PointsOf(const engine::Ref<engine::Text>& t) const { return t ? t->text() : ""; }

  BattleSceneController* scene = nullptr;
  RivalAnagramGen* finder = nullptr;
};

TEST_F(BattleRound, NoRivalWithoutABackendOffersTheCrabAfterTheWait) {
  EXPECT_TRUE(scene->waitingPanel->gameObject()->activeSelf());
  EXPECT_FALSE(scene->waitingPanel->compBattleButton->activeSelf());
  // Waits half a second past the set time, so the button is not looked for on the very edge of the
  // wait.
  Pass(BattleSettings::GetSettings().waitingTime + 0.5);
  EXPECT_TRUE(scene->waitingPanel->compBattleButton->activeSelf());
  EXPECT_FALSE(scene->RoundRunning());
}

TEST_F(BattleRound, TheCrabsHiddenWordsAreRevealedAtTheTimeOutAndTheWinPaysTheBetTwiceOnce) {
  ASSERT_NO_FATAL_FAILURE(StartCrab());
  EXPECT_TRUE(scene->imitation);
  EXPECT_EQ(scene->battleWord, "СПОРТ");
  EXPECT_EQ(scene->currentCrabLevel, 50);
  scene->CheckWord("порт", false);
  scene->CheckWord("порт", false);  // a repeat counts nothing
  scene->CheckWord("трос", false);
  scene->CheckWord("сопр", false);  // no word
  // Stands in for a find by the crab, whose own search StartCrab has stopped.
  scene->OnCompFoundWord.Invoke("РОТ");
  // A point for each letter: "порт" and "трос" give 4 + 4 = 8, while the repeat and the non-word
  // add nothing. The crab's "РОТ" is worth 3.
  EXPECT_EQ(PointsOf(scene->battlePoins->playerPointsText), "8");
  EXPECT_EQ(PointsOf(scene->battlePoins->rivalPointsText), "0");  // hidden until the end
  // Read after the round has begun, so the bet is already gone from the balance and the win shows
  // as twice the bet on top of it.
  const int before = Coins();
  Pass(BattleSettings::GetSettings().roundTimeInSec + 1);
  EXPECT_FALSE(scene->RoundRunning());
  EXPECT_EQ(PointsOf(scene->battlePoins->rivalPointsText), "3");
  EXPECT_EQ(Coins(), before + 2 * BattleSettings::GetSettings().battleBet);
  const int level = engine::PlayerPrefs::GetInt(RivalSim::kCrabLevelKey);
  // The win lifts the level from 50 by one to four, so the test accepts a range instead of one
  // number.
  EXPECT_GE(level, 51);
  EXPECT_LE(level, 54);
  // A word after the time-out is too late, and nothing more is paid.
  scene->CheckWord("сорт", false);
  Pass(2);
  EXPECT_EQ(Coins(), before + 2 * BattleSettings::GetSettings().battleBet);
  EXPECT_TRUE(scene->rematchButton->activeSelf());
  int results = 0;
  // Adds one for each matching event, as a true comparison counts as 1; the result must be sent
  // once even though play time goes on after the decision.
  for (const auto& s : sent) results += s.name == "battleResults";
  EXPECT_EQ(results, 1);
}

TEST_F(BattleRound, ACrabAheadStillWinsAfterItsCutAndTheRematchTakesTheBetAgain) {
  ASSERT_NO_FATAL_FAILURE(StartCrab());
  scene->CheckWord("рот", false);
  // Four words of four letters would give the crab 16 points against the player's 3. The cut may
  // lower that sum, so only a score above 3 is asked for.
  for (const char* w : {"ТОРТ", "ПОРТ", "СОРТ", "ТРОС"}) scene->OnCompFoundWord.Invoke(w);
  const int before = Coins();
  Pass(BattleSettings::GetSettings().roundTimeInSec + 1);
  // A lost round pays nothing back; the bet was taken before this balance was read.
  EXPECT_EQ(Coins(), before);
  const int crab = std::stoi(PointsOf(scene->battlePoins->rivalPointsText));
  EXPECT_GT(crab, 3);
  EXPECT_LE(engine::PlayerPrefs::GetInt(RivalSim::kCrabLevelKey), 49);
  ASSERT_TRUE(scene->rematchButton->activeSelf());
  scene->RematchButton();
  world.Step(3);
  EXPECT_TRUE(scene->RoundRunning());
  // Exactly one more bet is gone, so the rematch charges once, and the checks below show that the
  // last round's points and words are cleared.
  EXPECT_EQ(Coins(), before - BattleSettings::GetSettings().battleBet);
  EXPECT_EQ(PointsOf(scene->battlePoins->playerPointsText), "0");
  EXPECT_TRUE(scene->foundExistWords.empty());
  EXPECT_TRUE(scene->inputWordStrip->activeSelf());
  EXPECT_TRUE(scene->rivalTextBlock->activeSelf());
}

// "порт" counts in the other tests, so with 0.4 seconds left it can only be the time that turns it
// down.
TEST_F(BattleRound, AWordInTheLastHalfSecondIsRefused) {
  ASSERT_NO_FATAL_FAILURE(StartCrab());
  Pass(BattleSettings::GetSettings().roundTimeInSec - 0.4);
  ASSERT_TRUE(scene->RoundRunning());
  scene->CheckWord("порт", false);
  EXPECT_TRUE(scene->foundExistWords.empty());
}

TEST_F(BattleRound, ALiveRivalsWordCountsOnlyWhenItIsANewWordOfTheBattleWordsLetters) {
  ASSERT_NO_FATAL_FAILURE(StartCrab());
  scene->imitation = false;  // the checks a room's words go through
  struct Case {
    const char* word;
    bool counts;
  };
  // The order matters: "ПОРТ" is refused only because "порт" was counted just before it, which
  // also shows that case makes no difference.
  for (const Case& c : {Case{"порт", true}, Case{"ПОРТ", false}, Case{"торт", false} /* two Т */,
                        Case{"кот", false} /* К is not there */, Case{"сопр", false} /* no word */,
                        Case{"<b>порт</b>", false}, Case{"", false}}) {
    // The list is compared before and after each word, since words counted earlier in the loop
    // stay in it.
    const size_t before = scene->rivalSim->foundExistWords.size();
    scene->OnLiveRivalWord(c.word);
    EXPECT_EQ(scene->rivalSim->foundExistWords.size() - before, c.counts ? 1u : 0u) << c.word;
  }
}

TEST_F(BattleRound, ALiveRoundCountsTheRoomsRivalWordsUntilTheTimeOutAndNoneAfter) {
  BattleController* match = scene->battleController.get();
  // The id is set before the reply arrives, because the reply's player list names the players by
  // id.
  match->playerId = "me";
  match->OnJoinReply(
      *engine::ParseJson(R"({"gameId":"g1","language":"Russian","word":"спорт","players":["me"]})"));
  ASSERT_NE(match->gameInfo, nullptr);
  EXPECT_TRUE(match->master);  // this client opened the room
  // One player in the room: still the lobby.
  match->OnMatchValueChanged(*engine::ParseJson(R"({"players":["me"]})"));
  EXPECT_FALSE(scene->RoundRunning());
  // The second player in the list is what starts the round; the same message with one player left
  // the lobby open.
  match->OnMatchValueChanged(*engine::ParseJson(R"({"players":["me","rival"]})"));
  ASSERT_TRUE(scene->RoundRunning());
  EXPECT_FALSE(scene->imitation);
  EXPECT_EQ(scene->battleWord, "СПОРТ");
  EXPECT_FALSE(scene->waitingPanel->gameObject()->activeSelf());
  scene->CheckWord("трос", false);
  // The same "ПОРТ" comes again in the next message, as the room sends its words as a whole. It
  // must count once, which gives the rival 4 points and no more.
  match->OnMatchValueChanged(*engine::ParseJson(
      R"({"players":["me","rival"],"words":{"me":{"ТРОС":1},"rival":{"ПОРТ":1,"ТОРТ":2,"кот":3}}})"));
  match->OnMatchValueChanged(
      *engine::ParseJson(R"({"players":["me","rival"],"words":{"rival":{"ПОРТ":1}}})"));
  EXPECT_EQ(PointsOf(scene->battlePoins->rivalPointsText), "4");  // ПОРТ once; ТОРТ and КОТ do not fit
  Pass(BattleSettings::GetSettings().roundTimeInSec + 0.5);
  EXPECT_FALSE(scene->RoundRunning());
  // A word the room shows after the time-out changes nothing that was decided.
  match->OnMatchValueChanged(
      *engine::ParseJson(R"({"players":["me","rival"],"words":{"rival":{"ПОРТ":1,"СОРТ":70,"РОСТ":71}}})"));
  const int before = Coins();
  Pass(3);
  EXPECT_EQ(PointsOf(scene->battlePoins->rivalPointsText), "4");
  int results = 0;
  std::string result;
  for (const auto& s : sent)
    if (s.name == "battleResults") {
      // Counts the results and keeps the text of the type, so that one sending and its outcome are
      // checked together.
      ++results;
      if (const AnalyticsValue* v = s.data.Find("battleResultType")) result = AnalyticsValueText(*v);
    }
  EXPECT_EQ(results, 1);
  EXPECT_EQ(result, "draw");   // 4 against 4
  EXPECT_EQ(Coins(), before);  // paid at the decision, before the late words
  EXPECT_EQ(engine::PlayerPrefs::GetInt(RivalSim::kCrabLevelKey), 0);  // no crab in a live round
}

// The rows run through the list from its end: Cid, the last user, gets place 1, and Ann, the
// first, gets place 3. The window does not sort by rating, as Bob's 1400 stands above Ann's 1500.
TEST_F(BattleRound, TheBoardWindowListsItsRowsFromTheTopWithTheirPlaces) {
  engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::leaderboardWindow);
  ASSERT_NE(content, nullptr);
  auto* window = content->GetComponent<LeaderboardWindow>();
  ASSERT_NE(window, nullptr);
  Leaderboard board;
  board.users = {{"Ann", 1, 1500, ""}, {"Bob", 0, 1400, ""}, {"Cid", 2, 1600, ""}};
  window->Setup(board);
  std::vector<std::string> rows;
  for (engine::GameObject* row : window->root->children()) {
    const LeaderboardUserCard* card = row->GetComponent<LeaderboardUserCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->itsMe);  // no backend user
    rows.push_back(card->placeText->text() + " " + card->usernameText->text() + " " + card->infoText->text());
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"1 Cid 1600", "2 Bob 1400", "3 Ann 1500"}));
  // The window content was fetched by the test itself, so the test destroys it.
  engine::Destroy(content);
}

}  // namespace
}  // namespace tg::testing
