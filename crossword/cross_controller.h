// The crossword level of the game scene: loads the level record, builds the board of pooled letter cells,
// fills the wheel, asks the rules (CrossBoard, WordCheck) about swiped words and hint openings and plays
// the sounds, animations and statistics their answers call for, and runs the completion of the level.
// Board animations go through GridWordsEffects::instance().
#pragma once

#include <string>
#include <vector>

#include "crossword/cross_board.h"
#include "crossword/level_record.h"
#include "crossword/word_check.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"

namespace engine {
class CanvasGroup;
class GridLayoutGroup;
class Text;
}  // namespace engine

namespace tg {

class InputLetters;
class Letter;
class PlayerInput;
class UIParticles;

class CrossController final : public engine::Component {
 public:
  // The cause of a check or an opening.
  enum class HintType { none = 0, randomLetter = 1, anyLetter = 2, specificLetter = 3 };

  // The swipe input and the wheel: this object's own components unless set.
  engine::Ref<PlayerInput> playerInput;
  engine::Ref<InputLetters> inputLetters;

  // The objects of the game scene the level plays on, set by the scene builder.
  struct SceneRefs {
    engine::Ref<engine::CanvasGroup> gameElementsCanvasGroup;  // faded around the result window
    engine::Ref<engine::GridLayoutGroup> grid;                 // the board; one child per cell
    engine::Ref<engine::GridLayoutGroup> wordGrid;             // the letters of the word being typed
    engine::Ref<engine::GameObject> blockPanel;  // blocks the board while words are checked or opened
    std::string foundExistLineTemplate;          // template path of a found-secret-word line
    engine::Ref<engine::GameObject> foundExistPanel;
    engine::Ref<engine::GameObject> foundExistContent;
    engine::Ref<engine::Text> foundWordsCounter;
    engine::Ref<engine::GameObject> buttonShuffle, buttonRocket, buttonTarget, buttonExists, buttonDictionary,
        buttonSettings, buttonNext;
    std::vector<engine::Ref<UIParticles>> particles;  // played while a secret-word coin flies
    // The coin fly effect of a secret word: a template path instantiated first under coinFlyParent for
    // each secret word. Its FlyingPlayer makes as many coins as a secret word pays; their arrival events
    // and its coin adder credit them.
    std::string coinFlyTemplate;
    engine::Ref<engine::GameObject> coinFlyParent;
  };
  SceneRefs scene;

  // Developer level: the record is parsed from json, the level number only counts up, nothing is stored.
  bool debug = false;
  std::string json;

  // True from StartGame until the level is playable, or until no level could be built.
  bool startingProcess = false;

  // ---- class-wide values (one per run) ----
  // True when the last completed level raised the wallet's "FoundWordsRecord"; false at each level start.
  static bool& foundWordsRecord();
  // Board words of the last completed level.
  static int& foundWordsCount();

  // ---- events ----
  engine::Event<> onPreStart;
  engine::Event<> onStart;
  engine::Event<const std::string&> OnWordFound;
  engine::Event<> OnMissInput;
  engine::Event<const std::string&> onWordExistFound;
  engine::Event<const LetterData&> onOpenLetter;
  engine::Event<> onWinPanel;
  engine::Event<Letter*> OnChooseSpecificLetter;
  engine::Event<> OnCancelSpecificLetter;

  // ---- the level as the rules see it ----
  // The board's cells take the scene's states before each rule is asked.
  CrossBoard& GetBoard() { return board_; }
  const CrossBoard& GetBoard() const { return board_; }
  // Secret words found in this level, the stored ones first.
  std::vector<std::string>& GetFoundExistWords() { return foundExistWords; }
  const std::vector<std::string>& GetFoundExistWords() const { return foundExistWords; }
  // The level being played, its words upper-cased.
  const PlayerWordsData& GetWordsData() const { return wordsData; }
  // The wheel's letters as computed from the level's words (UTF-8).
  const std::string& GetCurrentLetters() const { return currentLetters; }

  // ---- level start and board ----
  void StartGame();
  std::vector<Letter*> GetAllLetters() const;
  engine::GameObject* GetGridCell(int x, int y) const;
  // The board words not found yet, at board coordinates.
  const std::vector<Word>& GetPlacedWords() const { return board_.RemainingWords(); }
  int GetLevelId() const { return currentLevelId; }
  // The level record being played, its word texts upper-cased; the timer word (minigames/) fills in its
  // timer fields when the record names none.
  PlayerWordsData& GetWordsData() { return wordsData; }
  int GetCurrentLevel() const { return currentLevelId; }
  engine::GridLayoutGroup* GetGrid() const;
  // The letter a board cell holds (its first child), or null.
  static Letter* CellLetter(engine::GameObject* cell);
  // The letter of each of the word's cells, in word order; null where a cell holds none.
  std::vector<Letter*> WordLetters(const Word& word) const;
  // The letters of the cells that hold one, in the order given.
  std::vector<Letter*> LettersAt(const std::vector<Coords>& cells) const;
  void TurnBlockPanel(bool on);
  void TurnButtonsPanel(bool on);
  void HideAllButtons();
  std::vector<engine::GameObject*> GetAllGameButtons() const;
  void TurnParticles(bool on);
  void ShuffleButton();
  // The wheel letters of a word list (UTF-8): each letter as often as the word that holds it most often.
  static std::string GetLettersFromWords(const std::vector<Word>& words);
  // The typed-word row.
  void AddLetterToWordGrid(const std::string& letter);
  void RemoveLastLetterFromWordGrid();
  void ClearWordGrid();

  // ---- word check and letter opening ----
  void CheckWord(const std::string& word, bool lastCheck, HintType hintType);
  void ShowWord(const Word& word);
  void ShowCoin(bool x2BoosterOn);
  // The coins a secret word pays, and the coins its flight shows.
  static int SecretWordCoins();
  void CheckAllLettersForOpening(HintType hintType);
  void CheckGroup(const Word& word, int index, int lastIndex, HintType hintType);
  engine::Routine AfterOpenLetters(float delay, HintType hintType);
  void OpenRandomLetter();
  Letter* GetRandomLetterForOpen();
  void OpenAnyLetter();
  void OpenAnyLetter(const std::string& letter);
  void OpenSpecificLetter();
  void OpenSpecificLetter(Letter* letter, float delay, bool withAnimation);
  void OpenRandomWord();
  void OpenFoundWords();

  // ---- level completion ----
  void ShowWinPanel();
  engine::Routine WinPanelQueue();
  void NextButton();

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // False (logged) when no level record could be loaded.
  bool SetupLevelRecord();
  engine::Routine LevelBuilding();
  void ClearBoard();
  // The board of the level record, with the words and the cells the stored progress holds as found and
  // opened.
  CrossBoard LoadBoard() const;
  // The empty cells, one child of the grid each.
  void BuildGrid(const CrossBoard& board);
  // A letter in each cell of board_, open or closed as the board has it.
  void BuildLetters();
  // The stored progress of this level holds the word as found.
  bool FoundInProgress(const std::string& text) const;
  // Effects open and close cells on their own clock (a flight closes a word's cells until it lands, a
  // pulse opens a cell at its peak): the rules take the cells as the player sees them.
  void TakeCellStates();
  // A "crossLetter" from the pool, set up and put last under parent.
  Letter* TakeLetter(engine::GameObject* parent, const std::string& text, LetterState state, Coords coords);
  void AcceptBoardWord(const WordCheck::Result& check, bool lastCheck, HintType hintType);
  void AcceptSecretWord(const std::string& word, const WordCheck::Counts& counts);
  // After a check: unlocks input while board words remain, else completes the level (when mayComplete).
  void EndWordCheck(bool mayComplete);
  void OpenLetterAfter(Letter* letter, float delay);
  engine::Routine TypeAndCheck(Word word, float delay, bool lastCheck);
  void StartCheckRoutine(engine::Routine routine);
  void UnblockBoard();
  engine::Routine OpenFoundWordsRoutine();

  int currentLevelId = 0;
  PlayerWordsData wordsData;  // word texts upper-cased
  CrossBoard board_;
  std::vector<std::string> foundExistWords;
  std::string currentLetters;
  bool allowStartLevel = false;
  bool waitForLeagueProgress = false;

  engine::Subscription languageChanged_;
  std::vector<engine::Subscription> inputSubscriptions_;
  bool waitForGameComplete_ = false;
  bool levelCompleted_ = false;  // ShowWinPanel ran for the current level
  int pendingGroupChecks_ = 0;   // completed words waiting to fly in after another one
  int flyingWords_ = 0;          // found words whose letters are still flying to the board
  int levelGeneration_ = 0;      // counts StartGame runs, so that callbacks of an earlier level drop out
  std::vector<engine::RoutineHandle> checkRoutines_;  // of this level; stopped when the next one starts

  template <class T>
  static T* FindInScene() {
    for (engine::GameObject* root : engine::Scenes().activeScene().rootObjects()) {
      if (T* found = root->GetComponentInChildren<T>(true)) return found;
    }
    return nullptr;
  }
};

}  // namespace tg
