// The duel round on the test hub: the countdown's floored seconds, ticks and text, the time the extra
// letter adds, the battle word of the duel counter, the two difficulty systems, the words each side
// may score, and the result decided once at the time-out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/canvas_wins.h"
#include "core/game_state_tools.h"
#include "core/wallet.h"
#include "duels/crab_game_controller.h"
#include "duels/crab_game_window.h"
#include "duels/duel_proxy.h"
#include "duels/duel_windows.h"
#include "duels/game_info.h"
#include "duels/get_random_word_from_list.h"
#include "duels/rival_anagram_gen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "leagues/league_life_sim.h"
#include "tests/crossword/controller_fixture.h"
#include "ui/message_window.h"
#include "ui/windows_manager.h"

namespace tg::testing {
namespace {

// Builds a duel round by hand on the booted hub: the controller, its timer text, the word list and
// the rival's word finder. The tests then call the round's methods directly and read its public
// fields.
class DuelRound : public ControllerTest {
 protected:
  void SetUp() override {
    // The dictionary decides which words are valid in the tests below: кот, ток, крот and рот.
    // Adding a word here can turn a refused case into an accepted one.
    Boot({Level({{"кот", 0, 0}})}, "кот:животное\nток:течение\nкрот:зверь\nрот:часть лица\n");
    engine::GameObject* go = engine::GameObject::Create("CrabGame");
    round = go->AddComponent<CrabGameController>();
    engine::GameObject* panel = engine::GameObject::Create("TimerPanel", go);
    timerText = engine::GameObject::Create("Time", panel)->AddComponent<engine::Text>();
    round->timerText = timerText;
    list = go->AddComponent<GetRandomWordFromList>();
    list->rusText = "крот";
    // The order matters: the duel counter is used as an index into these start words, 0 for ток
    // and 1 for крот. The texts must be set before Load reads them.
    list->rusStartText = "ток\nкрот";
    list->Load(GameLanguage::Russian);
    round->getRandomWordFromList = list;
    finder = go->AddComponent<RivalAnagramGen>();
    round->rivalAnagramGen = finder;
    world.Step(2);
  }
  GameStateTools& Tools() { return *hub->GameStateTools(); }

  // These point at components that belong to scene objects. Once the round's object is destroyed,
  // round must not be used.
  CrabGameController* round = nullptr;
  engine::Text* timerText = nullptr;
  GetRandomWordFromList* list = nullptr;
  RivalAnagramGen* finder = nullptr;
};

TEST_F(DuelRound, TheCountdownShowsFlooredSecondsTicksOnEvenOnesAndNeverShowsZero) {
  round->timer = 10.6f;
  round->countTime = true;
  std::vector<std::string> shown;
  const int ticks = Played(Sounds::tictok);
  // The loop has no limit of its own; it ends when CountDown reaches zero and clears countTime.
  while (round->countTime) {
    round->CountDown(0.2f);
    // Records a text only when it changes, so a "0" shown even for one step would appear as an
    // extra entry.
    if (shown.empty() || shown.back() != timerText->text()) shown.push_back(timerText->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
  world.Step(1);
  EXPECT_EQ(Played(Sounds::tictok) - ticks, 5) << "at 10, 8, 6, 4 and 2";
  EXPECT_EQ(round->currentTime, 0);
  // CountDown runs the time-out by itself; the test never calls SetTimeOut.
  EXPECT_TRUE(round->finished()) << "the time-out ran at 0";
  EXPECT_EQ(round->result(), BattleResultType::draw) << "0 : 0 is a draw";
  EXPECT_EQ(Stat(StatItemType::DUEL_DRAW), 1);
}

TEST_F(DuelRound, TheExtraLetterAddsItsTimeToTheFlooredSecondsLeft) {
  round->timer = 4.0f;
  round->countTime = true;
  round->CountDown(0.3f);
  EXPECT_EQ(round->currentTime, 3) << "3.7 s left shows 3";
  round->battleWord = "КОТ";
  EXPECT_EQ(round->AddNewLetter("Р"), "Р");
  // The 15 seconds are added to the floored 3 and not to the 3.7 really left, which would give
  // 18.7.
  EXPECT_FLOAT_EQ(round->timer, 18) << "3 + 15";
  EXPECT_TRUE(round->addLetterActivated);
  EXPECT_EQ(round->battleWord, "КОТР");
  // The finder must get the longer word too, or the rival would go on searching without the new
  // letter.
  EXPECT_EQ(finder->sourceWord, "КОТР");
}

TEST_F(DuelRound, TheDuelCounterPicksTheStartWordAndTheRoundMarksItselfAsRunning) {
  // One duel already counted means that this is the second. StartGame uses the 1 to pick the word
  // and then raises the counter to 2.
  Tools().SetDuelTimes(1);
  round->StartGame(LeagueGame{kCoreTournament, kCoreTournamentTitle});
  EXPECT_EQ(round->battleWord, "крот") << "start word 1 for the second duel";
  EXPECT_EQ(Tools().GetDuelTimes(), 2);
  // The flag is set at the start and cleared once the round has a result, so a flag still set
  // marks a duel that was never finished.
  EXPECT_TRUE(Tools().GetDuelAutoLoseFlag());
  ASSERT_NE(Event("duelStart"), nullptr);
  EXPECT_EQ(Param(*Event("duelStart"), "duelWins"), "0");
}

TEST_F(DuelRound, TheRivalsLevelIsTheStoredDifficultyPlusATenthOfItsPower) {
  LeagueLifeSim::SetCrabGameDifficult(40);
  LeagueUser rival;
  rival.username = "Краб";
  rival.power = 45;
  round->SetRival(rival);
  round->StartGame(LeagueGame{kCoreTournament, kCoreTournamentTitle});
  // 45 / 10 is 4.5, which rounds to the even 4 and gives 44; rounding halves up would give 45.
  EXPECT_EQ(finder->GetRivalLevel(), 44) << "40 + round(4.5), halves to even";
}

TEST_F(DuelRound, TheStoredDifficultyFollowsTheResultWithinItsBounds) {
  struct Case {
    BattleResultType result;
    int low, high;
  };
  // Starting from 50, a win raises the difficulty by 1 or 2 and a defeat lowers it by 1 to 4. A
  // draw lowers it too, by 1 or 2, unlike the crab level of the battle mode, which a draw leaves
  // alone.
  for (const Case& c : {Case{BattleResultType::playerWin, 51, 52}, Case{BattleResultType::rivalWin, 46, 49},
                        Case{BattleResultType::draw, 48, 49}}) {
    for (int seed = 0; seed < 20; ++seed) {
      engine::Random::InitState(seed);
      // The calculation writes the stored value, so it is set back to 50 for each seed; otherwise
      // the steps would add up.
      LeagueLifeSim::SetCrabGameDifficult(50);
      LeagueLifeSim::CalcCrabGameBaseDifficultByResult(c.result);
      const int d = LeagueLifeSim::GetCrabGameDifficult();
      EXPECT_GE(d, c.low) << ToString(c.result);
      EXPECT_LE(d, c.high) << ToString(c.result);
    }
  }
  // The two ends differ: 0 is taken as not stored and reads 40, while 120 is cut to the top of
  // 100.
  LeagueLifeSim::SetCrabGameDifficult(0);
  EXPECT_EQ(LeagueLifeSim::GetCrabGameDifficult(), 40) << "missing reads 40";
  LeagueLifeSim::SetCrabGameDifficult(120);
  EXPECT_EQ(LeagueLifeSim::GetCrabGameDifficult(), 100);
}

TEST_F(DuelRound, ARealRivalsWordScoresOnlyWhenLongNewValidAndOfTheRoomsLetters) {
  round->battleWord = "КРОТ";
  round->minLetters = 3;
  round->rivalWords = {"РОТ"};
  struct Case {
    const char* word;
    bool accepted;
  };
  // РОТ is refused as already found and ТО as shorter than three letters. ТОКК needs a second К
  // and КРОТЫ an Ы that the room's word lacks. ОКТ fits the letters but is not in the dictionary.
  // КОТ passes beside ТОК, so anagrams count as different words.
  for (const Case& c : {Case{"КРОТ", true}, Case{"ТОК", true}, Case{"РОТ", false}, Case{"КОТ", true},
                        Case{"ТО", false}, Case{"ТОКК", false}, Case{"КРОТЫ", false}, Case{"ОКТ", false}}) {
    EXPECT_EQ(round->AcceptRivalWord(c.word), c.accepted) << c.word;
  }
}

TEST_F(DuelRound, PlayerWordsScoreTheirLettersOnceAndShortOnesAreRefused) {
  round->battleWord = "КРОТ";
  round->minLetters = 3;
  // Input comes in small letters and is stored in capitals. The repeat and the two-letter word add
  // nothing, so the points are 4 + 3 = 7.
  round->OnPlayerInputWord("крот");
  round->OnPlayerInputWord("крот");
  round->OnPlayerInputWord("ро");
  round->OnPlayerInputWord("ток");
  EXPECT_EQ(round->playerWords, (std::vector<std::string>{"КРОТ", "ТОК"}));
  EXPECT_EQ(round->playerPoints, 7);
  // The finder keeps its own count of the player's accepted words, and it must grow together with
  // the list.
  EXPECT_EQ(finder->playerWordsCount, 2);
}

TEST_F(DuelRound, TheResultIsDecidedAtTheTimeOutAndItsDuelCoinCreditedOnce) {
  // The purse is compared with its value at the start, so the test doesn't depend on what the hub
  // gives a new player.
  const int coins = hub->Wallet()->GetWalletItem(WalletItem::DuelCoins);
  round->battleWord = "КРОТ";
  round->OnPlayerInputWord("крот");
  round->OnRivalWordFound("ток");
  round->SetTimeOut();
  ASSERT_EQ(round->result(), BattleResultType::playerWin);
  // The coin is paid at the time-out, before the player leaves the round. Paying it again in
  // QuitAndReward would give two.
  EXPECT_EQ(hub->Wallet()->GetWalletItem(WalletItem::DuelCoins), coins + 1) << "credited when won";
  // Had these late words counted, the rival would have 3 + 4 + 3 = 10 against 4 and the win would
  // be lost.
  round->OnRivalWordFound("крот");
  round->OnRivalWordFound("рот");
  EXPECT_EQ(round->rivalPoints, 3) << "frozen at the time-out";
  round->QuitAndReward();
  world.Step(30);
  EXPECT_EQ(hub->Wallet()->GetWalletItem(WalletItem::DuelCoins), coins + 1)
      << "the reward window only shows it";
  EXPECT_EQ(Stat(StatItemType::DUEL_WIN), 1);
  EXPECT_FALSE(Tools().GetDuelAutoLoseFlag());
}

TEST_F(DuelRound, ALongPauseSurrendersAShortOneHoldsTheCountdown) {
  round->StartGame(LeagueGame{kCoreTournament, kCoreTournamentTitle});
  world.Step(3);
  round->OnApplicationPause(true);
  EXPECT_TRUE(round->pauseFlag);
  // Moves the clock without running frames, as when the app is in the background. 14 s is under
  // the limit for a pause and 15.5 s is over it.
  world.clock().Advance(14);
  round->OnApplicationPause(false);
  EXPECT_FALSE(round->finished()) << "14 s: the countdown goes on after the waiting panel";
  round->OnApplicationPause(true);
  world.clock().Advance(15.5);
  round->OnApplicationPause(false);
  // Surrender ends the round as an ordinary defeat: it is counted in the statistics and clears the
  // auto-lose flag.
  EXPECT_EQ(round->result(), BattleResultType::rivalWin) << "15.5 s: surrendered";
  EXPECT_EQ(Stat(StatItemType::DUEL_LOSE), 1);
  ASSERT_NE(Event("duelSurrender"), nullptr);
  EXPECT_FALSE(Tools().GetDuelAutoLoseFlag());
}

}  // namespace
}  // namespace tg::testing

namespace tg::testing {
namespace {

// A real rival's room: its words count until the time-out and not after, and a round that is gone
// hears nothing of it.
class RealDuelRound : public DuelRound {
 protected:
  void SetUp() override {
    DuelRound::SetUp();
    room = std::make_shared<GameInfo>();
    room->gameId = "g1";
    room->word = "КРОТ";
    room->ownId = "";
    room->playerInfoList = std::vector<Player>{{"you", {}, {}, true}};
    // The room must be in place before StartGame, which takes the battle word from it and not from
    // the start words.
    DuelProxy::gameInfo() = room;
    LeagueUser real;
    real.id = kRealUserId;
    real.username = "<b>Соперник</b>";
    round->SetRival(real);
    round->StartGame(LeagueGame{kCoreTournament, kCoreTournamentTitle});
  }
  // The proxy hands out one shared slot, so it is emptied here; otherwise the next test would find
  // this room still there.
  void TearDown() override { DuelProxy::gameInfo().reset(); }
  std::shared_ptr<GameInfo> room;
};

TEST_F(RealDuelRound, RivalWordsAfterTheTimeOutChangeNothing) {
  EXPECT_EQ(round->battleWord, "КРОТ") << "the room's word";
  room->AddWordByPlayer("you", "ТОК");
  // ХВОСТ can't be made from КРОТ, so the rival stays at the 3 points of ТОК.
  room->AddWordByPlayer("you", "ХВОСТ");
  EXPECT_EQ(round->rivalPoints, 3) << "a word not of the room's letters does not score";
  round->OnPlayerInputWord("крот");
  round->SetTimeOut();
  ASSERT_EQ(round->result(), BattleResultType::playerWin);
  // Two more words would make it 3 + 3 + 3 = 9 against the player's 4. Neither the points nor the
  // decided result may move.
  room->AddWordByPlayer("you", "КОТ");
  room->AddWordByPlayer("you", "РОТ");
  EXPECT_EQ(round->rivalPoints, 3);
  EXPECT_EQ(round->result(), BattleResultType::playerWin);
}

TEST_F(RealDuelRound, TheRivalsLetterIsTakenOnceAndARoundThatIsGoneHearsNothing) {
  // A refused text doesn't use up the rival's one letter: А is still taken afterwards, and only
  // then is О ignored.
  room->SetAddLetter("you", "АБ");
  EXPECT_FALSE(round->addLetterActivated) << "not a single letter";
  room->SetAddLetter("you", "А");
  room->SetAddLetter("you", "О");
  EXPECT_EQ(round->battleWord, "КРОТА");
  // The fixture still holds the room, so the room outlives the round and goes on sending its
  // events. A handler left subscribed would run on a destroyed object. The frames let the
  // destruction finish first.
  engine::Destroy(round->gameObject());
  world.Step(2);
  room->AddWordByPlayer("you", "ТОК");
  room->SetAddLetter("you", "У");
  SUCCEED() << "no handler of the destroyed round ran";
}

TEST_F(RealDuelRound, NamesFromOutsideAreShownWithoutTheirMarkup) {
  EXPECT_EQ(engine::ParseStyledLines(CrabGameController::GetAllWordsString({"<b>"}, false), true),
            (std::vector<engine::StyledLine>{{{"<b>"}}}));
  // A word that only the first list holds is coloured, while ТОК, found by both sides, stays
  // plain.
  EXPECT_EQ(CrabGameController::GetFinalWordsString({"КОТ", "ТОК"}, {"ТОК"}),
            "<color=#FFD200>КОТ</color>, ТОК");
}

// ---- the try-a-duel window ----

TEST_F(DuelRound, TheLevelFlowOpensTheInvitationOnceAndItsButtonsReport) {
  // Both windows must be registered before the flow can open them: the invitation first, then the
  // message that follows accepting.
  RegisterDuelWindows();
  RegisterMessageWindow();
  Progress().SetCurrentLevelId(11);
  // Returns true only when it opens the invitation. The second call returns false even though the
  // level is the same.
  ASSERT_TRUE(Tools().ShowTryDuel());
  world.Step(30);
  WindowContainer* invitation =
      WindowsManager::instance().FindWindowContainerByWinName(ToString(CanvasWins::duelTryWindow));
  ASSERT_NE(invitation, nullptr);
  EXPECT_FALSE(Tools().ShowTryDuel()) << "once";
  auto* window = engine::GameObject::Find("duelTryWindow")->GetComponent<TryDuelWindow>();
  window->AcceptButton();
  EXPECT_NE(Event("duelTryAccept"), nullptr);
  world.Step(30);
  EXPECT_NE(WindowsManager::instance().FindWindowContainerByWinName(ToString(CanvasWins::messageWindow)),
            nullptr)
      << "no tournament yet: the message that a league is needed";
  // Called on the same window after accepting, just to check that this button reports its own
  // event.
  window->DeclineButton();
  EXPECT_NE(Event("duelTryDecline"), nullptr);
}

}  // namespace
}  // namespace tg::testing
