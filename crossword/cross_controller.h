// The crossword level of the game scene: loads the level record, builds the board of pooled letter cells,
// fills the wheel, checks the swiped words, opens letters for the hints and runs the completion of the
// level. Board animations go through GridWordsEffects::instance().
#pragma once

#include <string>
#include <vector>

#include "crossword/level_record.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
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
class JsonCrossFileReader;
class Letter;
class PlayerInput;
class UIParticles;

class CrossController final : public engine::Component {
 public:
  // The cause of a check or an opening.
  enum class HintType { none = 0, randomLetter = 1, anyLetter = 2, specificLetter = 3 };

  // ---- scene references (set by the scene builder) ----
  engine::Ref<engine::CanvasGroup> gameElementsCanvasGroup;  // faded around the result window
  engine::Ref<engine::GridLayoutGroup> grid;                 // the board; one child per cell
  engine::Ref<engine::GridLayoutGroup> wordGrid;             // the letters of the word being typed
  std::string foundExistLineTemplate;                        // template path of a found-secret-word line
  engine::Ref<engine::GameObject> foundExistPanel;
  engine::Ref<engine::GameObject> foundExistContent;
  engine::Ref<engine::GameObject> blockPanel;  // blocks the board while words are checked or opened
  engine::Ref<engine::Text> foundWordsCounter;
  engine::Ref<engine::GameObject> buttonShuffle, buttonRocket, buttonTarget, buttonExists, buttonDictionary,
      buttonSettings, buttonNext;
  engine::Ref<InputLetters> inputLetters;
  engine::Ref<PlayerInput> playerInput;
  std::vector<engine::Ref<UIParticles>> particles;  // played while a secret-word coin flies
  // The coin fly effect of a secret word: a template path instantiated first under coinFlyParent for each
  // secret word. Its FlyingPlayer makes as many coins as a secret word pays; their arrival events and its
  // coin adder credit them.
  std::string coinFlyTemplate;
  engine::Ref<engine::GameObject> coinFlyParent;
  // Developer level source: the record comes from fileReader (getCrossFromJsonReader) or from json.
  bool debug = false;
  bool getCrossFromJsonReader = false;
  engine::Ref<JsonCrossFileReader> fileReader;

  // ---- run-time state ----
  int currentLevelId = 0;
  PlayerWordsData wordsData;                 // word texts upper-cased
  std::vector<Word> wordsList;               // board words not yet found, at board coordinates
  std::vector<Word> foundWordsList;          // board words found, at board coordinates
  std::vector<std::string> foundExistWords;  // secret words found in this level
  engine::Rect bounds;                       // the words' bounding box in file coordinates
  WordPosition currentShift;                 // (-xMin, -yMin)
  std::string currentLetters;                // the wheel's letters as computed from the words (UTF-8)
  std::string json;                          // developer-mode level text
  bool allowStartLevel = false;
  bool startingProcess = false;
  bool waitForLeagueProgress = false;
  bool waitForGiftProgress = false;
  bool waitForFishProgress = false;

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
  engine::Event<const std::string&> onOpenAnyLetter;  // never raised
  engine::Event<> onWinPanel;
  engine::Event<> onReadyForShowProgress;  // never raised by the completion flow
  engine::Event<Letter*> OnChooseSpecificLetter;
  engine::Event<> OnCancelSpecificLetter;

  // ---- level start and board ----
  void StartGame();
  std::vector<Letter*> GetAllLetters() const;
  engine::GameObject* GetGridCell(int x, int y) const;
  const std::vector<Word>& GetPlacedWords() const { return wordsList; }
  int GetLevelId() const { return currentLevelId; }
  int GetCurrentLevel() const { return currentLevelId; }
  engine::GridLayoutGroup* GetGrid() const;
  // The board cell of letter `index` of a word that starts at `start`.
  static Coords CellCoords(const WordPosition& start, int index);
  // The letter a board cell holds (its first child), or null.
  static Letter* CellLetter(engine::GameObject* cell);
  // The letter of each of the word's cells, in word order; null where a cell holds none.
  std::vector<Letter*> WordLetters(const Word& word) const;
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
  static bool CheckWordInLists(const std::string& word, const std::vector<Word>& list);
  void ShowWord(const Word& word);
  void ShowCoin(bool x2BoosterOn);
  void CheckAllLettersForOpening(HintType hintType);
  void CheckGroup(const Word& word, int index, int lastIndex, HintType hintType);
  engine::Routine AfterOpenLetters(float delay, HintType hintType);
  void OpenRandomLetter();
  Letter* GetRandomLetterForOpen() const;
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
  void BuildGrid();
  void WriteWord(const Word& word);
  // The stored progress of this level holds the word as found.
  bool FoundInProgress(const std::string& text) const;
  void OpenRecordedLetters();
  // A "crossLetter" from the pool, set up and put last under parent.
  Letter* TakeLetter(engine::GameObject* parent, const std::string& text, LetterState state, Coords coords);
  bool PassesLengthRule(const std::string& word) const;
  void AcceptBoardWord(std::vector<Word>::iterator it, bool lastCheck, HintType hintType);
  void AcceptSecretWord(const std::string& word);
  // After a check: unlocks input while board words remain, else completes the level (when mayComplete).
  void EndWordCheck(bool mayComplete);
  bool IsWordOpen(const Word& word) const;
  void OpenLetterAfter(Letter* letter, float delay);
  engine::Routine TypeAndCheck(Word word, float delay, bool lastCheck);
  void StartCheckRoutine(engine::Routine routine);
  void UnblockBoard();
  engine::Routine OpenFoundWordsRoutine();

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
