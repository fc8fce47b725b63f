// The timer word on the crossword controller's test scene: chosen from minLevel on, found in
// time it pays a coin per letter at once, run out it loses its mark, and its stored outcome replays when
// the level is entered again, for its own language only.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/timer_manager.h"
#include "core/wallet.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "minigames/timer_word_controller.h"
#include "minigames/timer_word_scene.h"
#include "minigames/timer_word_settings.h"
#include "minigames/timer_word_timer.h"
#include "tests/crossword/controller_fixture.h"

namespace tg::testing {
namespace {

using State = TimerWordController::GameState;

// CAT across the top, AT down from its A, ACT across the bottom.
std::string ThreeWords(const std::string& extra = {}) {
  return Level({{"cat", 0, 0}, {"at", 1, 0, true}, {"act", 0, 2}}, extra);
}

class TimerWordTest : public ControllerTest {
 protected:
  void TurnOn(int minLevel = 1, int mainTime = 10) {
    *SettingsController::Current().settings.Field(SettName::timerWordSettings) =
        R"({"off":false,"minLevel":)" + std::to_string(minLevel) + R"(,"mainTime":)" +
        std::to_string(mainTime) + "}";
  }
  void BootLevels(const std::vector<std::string>& levels, int level = 1) {
    Boot(levels, "", level, GameLanguage::English);
  }

  // The game scene entered (again): the scene of the test fixture, the timer word beside its controller.
  void Enter() {
    if (controller) {
      engine::Destroy(controller->gameObject());
      world.Step(2);
      controller = nullptr;
      calls.clear();
      subs.clear();
    }
    RegisterTimerWord();
    BuildScene(false);
    timer = controller->gameObject()->AddComponent<TimerWordController>();
    timer->timerTemplate = kTimerWordTimerPath;
    timer->coinFlyTemplate = kTimerWordCoinPath;
    ASSERT_TRUE(world.StepUntil([&] { return Playable(); }, 600));
  }
  // Frames with the wall clock (the stored timers' time) moving along with them.
  void Pass(double seconds) {
    const double end = world.engine().time().unscaledTime + seconds - 1e-9;
    while (world.engine().time().unscaledTime < end) Frame();
  }
  bool PassUntil(const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  void Frame() {
    world.clock().Advance(world.dt());
    world.Step();
  }
  // A second after the start the word is chosen, a second later its countdown runs.
  void UntilCounting() {
    ASSERT_TRUE(PassUntil([&] { return timer->isTimerActive; }, 300));
  }

  int Coins() const { return hub->Wallet()->GetWalletItem(WalletItem::Coins); }
  std::vector<std::string> Sprites() const {
    std::vector<std::string> sprites;
    for (Letter* l : controller->GetAllLetters()) sprites.push_back(l->tile->sprite);
    return sprites;
  }
  int Marked() const { return static_cast<int>(timer->MarkedLetters().size()); }
  int CustomTiles() const {
    int n = 0;
    for (const std::string& s : Sprites()) n += s == "timer-letter";
    return n;
  }

  TimerWordController* timer = nullptr;
};

TEST_F(TimerWordTest, IsOffByDefault) {
  BootLevels({ThreeWords()});
  EXPECT_TRUE(TimerWordSettings{}.off);
  Enter();
  Pass(3);
  EXPECT_FALSE(timer->timerWord);
  EXPECT_EQ(CustomTiles(), 0);
  EXPECT_EQ(Logs("timerWord:"), 0);
}

TEST_F(TimerWordTest, BelowTheMinimumLevelNoWordIsMarkedAndAtItOneIs) {
  TurnOn(/*minLevel=*/2);
  BootLevels({ThreeWords(), ThreeWords()}, 1);
  Enter();
  Pass(3);
  EXPECT_FALSE(timer->timerWord);
  EXPECT_EQ(Logs("Слово-таймер: текущий уровень ниже минимального (2)"), 1);

  Progress().SetCurrentLevelId(2);
  Enter();
  UntilCounting();
  ASSERT_TRUE(timer->timerWord);
  const std::string word = timer->timerWord->text;
  EXPECT_TRUE(word == "CAT" || word == "AT" || word == "ACT") << word;
  EXPECT_EQ(Marked(), static_cast<int>(word.size()));
  EXPECT_EQ(CustomTiles(), static_cast<int>(word.size()));
  // Drawn at random, it counts down from mainTime.
  EXPECT_EQ(Logs("timerWord:" + word + ", timerAmount:10"), 1);
  ASSERT_TRUE(timer->timerObject);
  Pass(3);
  EXPECT_EQ(timer->timerObject->transform().localScale().x, 1);
  // The ticker steps once a second: 7 s are left, shown as 8 until the tick at the 3rd second.
  const std::string shown = timer->timerObject->TimerText();
  EXPECT_TRUE(shown == "07" || shown == "08") << shown;
}

TEST_F(TimerWordTest, FoundInTimeItPaysACoinPerLetterAtOnceAndKeepsItsMark) {
  TurnOn();
  // Named in lower case: the board's words are upper case, and the match ignores case.
  BootLevels({ThreeWords(R"("timerWord":"act","timerAmount":20)")});
  Enter();
  UntilCounting();
  ASSERT_TRUE(timer->timerWord);
  EXPECT_EQ(timer->timerWord->text, "ACT");
  const int before = Coins();
  Swipe("ACT");
  ASSERT_TRUE(PassUntil([&] { return timer->gameState == State::playerWon; }, 300));
  // Credited when found, before any coin has landed.
  EXPECT_EQ(Coins(), before + 3);
  EXPECT_EQ(Logs("Ты выиграл TimerWord!"), 1);
  EXPECT_FALSE(timer->isTimerActive);
  EXPECT_EQ(TimerManager::Find()->GetTimerOrNull(TimerWordController::WORD_TIMER), nullptr);
  Pass(3);
  // The flights only show the coins: they add nothing more.
  EXPECT_EQ(Coins(), before + 3);
  EXPECT_EQ(Played(Sounds::coinDrop), 3);
  EXPECT_EQ(CustomTiles(), 3);
  EXPECT_EQ(timer->timerObject->transform().localScale().x, 0);

  const WordTimerSave save = TimerWordController::ReadSave(GameLanguage::English);
  EXPECT_EQ(save.word.text, "ACT");
  EXPECT_EQ(save.gameState, static_cast<int>(State::playerWon));
  EXPECT_EQ(save.levelId, 1);
  EXPECT_EQ(save.language, "English");
}

TEST_F(TimerWordTest, RunOutItLosesAndTheMarkGoes) {
  TurnOn(1, 5);
  BootLevels({ThreeWords(R"("timerWord":"cat")")});
  Enter();
  UntilCounting();
  const int before = Coins();
  EXPECT_EQ(CustomTiles(), 3);
  Pass(6);
  EXPECT_EQ(timer->gameState, State::playerLose);
  EXPECT_EQ(Logs("Ты проиграл TimerWord!"), 1);
  EXPECT_EQ(Logs("WordTimer is removed"), 1);
  EXPECT_EQ(CustomTiles(), 0);
  EXPECT_EQ(Marked(), 0);
  EXPECT_EQ(Coins(), before);
  EXPECT_EQ(TimerWordController::ReadSave().gameState, static_cast<int>(State::playerLose));
  // Found after the end it pays nothing.
  Swipe("CAT");
  SettleInput();
  Pass(2);
  EXPECT_EQ(Coins(), before);
  EXPECT_EQ(Logs("Ты выиграл TimerWord!"), 0);
}

// A level record naming a word without seconds of its own counted down from 0 and was lost at the first
// tick: it counts down from mainTime.
TEST_F(TimerWordTest, ANamedWordWithoutSecondsCountsDownFromMainTime) {
  TurnOn(1, 12);
  BootLevels({ThreeWords(R"("timerWord":"cat","timerAmount":0)")});
  Enter();
  UntilCounting();
  EXPECT_EQ(Logs("timerWord:cat, timerAmount:12"), 1);
  Pass(3);
  EXPECT_EQ(timer->gameState, State::none);
  ASSERT_TRUE(timer->LeftTime());
  EXPECT_GT(*timer->LeftTime(), 8);
}

// The word swiped as its countdown ends, its letters still flying to the board: found in time.
TEST_F(TimerWordTest, AWordFoundAsTheCountdownEndsWithItsLettersInFlightIsInTime) {
  TurnOn();
  BootLevels({ThreeWords(R"("timerWord":"cat","timerAmount":1)")});
  Enter();
  UntilCounting();
  const int before = Coins();
  Pass(0.5);
  Swipe("CAT");
  Pass(2.5);
  EXPECT_EQ(timer->gameState, State::playerWon);
  EXPECT_EQ(Coins(), before + 3);
}

TEST_F(TimerWordTest, AWonWordReplaysFromItsRecordMarkedWithoutACountdown) {
  TurnOn();
  BootLevels({ThreeWords(R"("timerWord":"cat","timerAmount":20)")});
  Enter();
  UntilCounting();
  Swipe("CAT");
  ASSERT_TRUE(PassUntil([&] { return timer->gameState == State::playerWon; }, 300));
  Pass(2);
  const int coins = Coins();

  Enter();  // the level entered again: its found word is open, the record says won
  Pass(3);
  EXPECT_EQ(Logs("TimerWord уже выиграна"), 1);
  ASSERT_TRUE(timer->timerWord);
  EXPECT_EQ(timer->timerWord->text, "CAT");
  EXPECT_EQ(timer->gameState, State::playerWon);
  EXPECT_EQ(CustomTiles(), 3);
  EXPECT_FALSE(timer->isTimerActive);
  EXPECT_FALSE(timer->LeftTime());
  EXPECT_FALSE(timer->timerObject);
  EXPECT_EQ(TimerManager::Find()->GetTimerOrNull(TimerWordController::WORD_TIMER), nullptr);
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Logs("timerWord:"), 1);  // not chosen again
}

TEST_F(TimerWordTest, ALostWordAndOneLeftMidCountdownAreNotOfferedAgain) {
  TurnOn(1, 5);
  BootLevels({ThreeWords(), ThreeWords()});
  Enter();
  UntilCounting();
  Pass(6);
  ASSERT_EQ(timer->gameState, State::playerLose);
  Enter();
  Pass(3);
  EXPECT_EQ(Logs("TimerWord уже проиграна"), 1);
  EXPECT_FALSE(timer->timerWord);
  EXPECT_EQ(CustomTiles(), 0);

  // Level 2, left while its countdown runs: the record stays "none" for it.
  Progress().SetCurrentLevelId(2);
  Enter();
  UntilCounting();
  EXPECT_EQ(CustomTiles(), static_cast<int>(timer->timerWord->text.size()));
  Enter();
  Pass(3);
  EXPECT_EQ(Logs("TimerWord уже проиграна"), 2);
  EXPECT_FALSE(timer->timerWord);
  EXPECT_EQ(CustomTiles(), 0);
}

// "WordTimerSave" held no language, so a level id of the other language marked its word's cells on a
// different board: a record of the other language is no record.
TEST_F(TimerWordTest, ARecordOfTheOtherLanguageIsIgnored) {
  TurnOn();
  engine::PlayerPrefs::SetString(
      TimerWordController::WORD_TIMER_SAVE,
      R"({"word":{"text":"КОТ","wordPosition":{"x":0,"y":0,"direction":0}},"gameState":1,"levelId":1,)"
      R"("language":"Russian"})");
  EXPECT_EQ(TimerWordController::ReadSave(GameLanguage::Russian).word.text, "КОТ");
  EXPECT_EQ(TimerWordController::ReadSave(GameLanguage::English).levelId, 0);
  BootLevels({ThreeWords(R"("timerWord":"at","timerAmount":20)")});
  Enter();
  UntilCounting();
  EXPECT_EQ(Logs("TimerWord уже"), 0);
  EXPECT_EQ(timer->timerWord->text, "AT");
  EXPECT_EQ(CustomTiles(), 2);
  // A record of no language, written before the language was stored, is no record either.
  engine::PlayerPrefs::SetString(TimerWordController::WORD_TIMER_SAVE, R"({"gameState":2,"levelId":1})");
  EXPECT_EQ(TimerWordController::ReadSave(GameLanguage::English).levelId, 0);
}

TEST_F(TimerWordTest, TheNextLevelStartClearsTheMarkAndTheRecord) {
  TurnOn();
  BootLevels({ThreeWords(R"("timerWord":"cat","timerAmount":20)"), ThreeWords()});
  Enter();
  UntilCounting();
  Swipe("CAT");
  ASSERT_TRUE(PassUntil([&] { return timer->gameState == State::playerWon; }, 300));
  SettleInput();
  Progress().SetCurrentLevelId(2);
  controller->StartGame();
  ASSERT_TRUE(PassUntil([&] { return Playable(); }, 600));
  EXPECT_EQ(Logs("Очищаем спрайты для букв"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetString(TimerWordController::WORD_TIMER_SAVE, "-"), "");
  // Level 2 draws its own word.
  UntilCounting();
  EXPECT_EQ(CustomTiles(), static_cast<int>(timer->timerWord->text.size()));
}

TEST(TimerWordSettingsTest, TheCountdownIsTheRecordsSecondsOrMainTime) {
  TimerWordSettings s;
  EXPECT_EQ(s.CountdownSeconds(12), 12);
  EXPECT_EQ(s.CountdownSeconds(0), 30);
  EXPECT_EQ(s.CountdownSeconds(-5), 30);
  s.mainTime = 0;
  EXPECT_EQ(s.CountdownSeconds(0), 1);
  EXPECT_EQ(TimerWordController::FormatLeft(9.2), "10");
  EXPECT_EQ(TimerWordController::FormatLeft(-1), "00");
  EXPECT_EQ(TimerWordController::FormatLeft(75), "01:15");
}

}  // namespace
}  // namespace tg::testing
