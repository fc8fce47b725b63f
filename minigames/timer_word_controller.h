// The timer word: on a crossword level from `minLevel` on, one board word is marked with the
// timer-word letter sprite and a countdown by its first cell; found in time, it pays a coin per letter
// (credited when it is found, the coins' flight from its cells only shows them arriving); when the
// countdown ends the mark goes. The outcome is stored per level and language ("WordTimerSave"), so a level
// entered again does not offer it a second time, and a won word shows marked again without a countdown.
//
// It sits on the crossword controller's object and follows its events; it does nothing while the
// settings document "timerWordSettings" is off (the default), which it reads at every level start.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/game_language.h"
#include "core/timer_manager.h"
#include "crossword/level_record.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/json/record.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace tg {

class CrossController;
class Letter;
class TimerWordTimer;

// The stored outcome of the last timer word: {word, gameState, levelId, language}. An empty or absent
// record reads as level 0, state none and no word; a record of the other language (or of none) is no
// record for this one, since its level id names a different board.
struct WordTimerSave {
  Word word;
  int gameState = 0;
  int levelId = 0;
  std::string language;
  TG_RECORD(word, gameState, levelId, language)
};

class TimerWordController final : public engine::Component, public ITickerListener {
 public:
  enum class GameState { none = 0, playerWon = 1, playerLose = 2 };
  static constexpr const char* WORD_TIMER = "WordTimer";
  static constexpr const char* WORD_TIMER_SAVE = "WordTimerSave";

  // The crossword controller on the same object, unless set.
  engine::Ref<CrossController> crossController;
  // Template paths of the countdown label (a TimerWordTimer) and of one flying coin (a FlyingPlayer whose
  // second animator flies to the coin counter).
  std::string timerTemplate;
  std::string coinFlyTemplate;
  // Where the coins fly from the cells (over the board); the crossword's effects layer unless set.
  engine::Ref<engine::GameObject> coinFlyParent;
  // The wallet's coin counter the coins fly to; the scene's coin counter unless set.
  engine::Ref<engine::GameObject> coinAdder;
  std::string basicLetterSprite = "rounded:0.2";
  std::string customLetterSprite = "timer-letter";

  engine::Ref<TimerWordTimer> timerObject;
  std::optional<Word> timerWord;
  bool isTimerActive = false;
  GameState gameState = GameState::none;

  // The stored record as this language reads it (an empty record for another language's).
  static WordTimerSave ReadSave(GameLanguage language);
  static WordTimerSave ReadSave();  // the hub's current language
  // The countdown label's text for this many seconds left.
  static std::string FormatLeft(double seconds);

  // ITickerListener
  std::string GetId() const override { return WORD_TIMER; }
  void UpdateListener() override;
  void RemoveListener(const std::string& id) override;

  // Sets up the coin counter for `coins` coins in as many steps, refreshing the wallet at the last.
  void InvokeCoins(int coins);

  // What the board shows of the mark: the cells' letters that carry the timer-word sprite now.
  std::vector<Letter*> MarkedLetters() const;
  // The seconds the running countdown has left; none while no countdown runs.
  std::optional<double> LeftTime() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnPreStart();
  void OnStart();
  void OnWinPanel();
  void OnWordFound(const std::string& text);
  void ChooseTimerWord(int generation);
  void ShowTimer();
  void HideTimer();
  void Win();
  void Lose();
  void FlyCoin(engine::GameObject* cell);
  void StoreRecord() const;
  static void StoreRecord(const WordTimerSave& save);
  // The grid cells of the word, in letter order (absent cells skipped).
  std::vector<engine::GameObject*> WordCells(const Word& word) const;
  void SetCustomSprite(const Word& word);
  void SetBasicSprite();
  bool FoundOnBoard(const Word& word) const;
  CrossController* Cross() const;
  void Subscribe();
  void Unsubscribe();

  int generation_ = 0;  // counts level starts; a delayed step of an earlier level drops out
  int timerAmount_ = 0;
  std::vector<engine::Ref<Letter>> marked_;  // the letters given the timer-word sprite
  std::vector<engine::Subscription> crossSubs_;
  engine::Subscription wordFound_;
};

}  // namespace tg
