/*
 * Runs the start of a crossword level and the objects that show it. StartGame drops what the
 * previous level left running, SetupLevelRecord chooses and reads a record, and the LevelBuilding
 * routine builds over several frames: old cells out, empty grid cells in, then the letters. The
 * rules live in board_, while Letter objects inside the grid's cells show them; the two are joined
 * by coordinates, which also name the cells. Input stays off from StartGame until the routine has
 * raised onStart, and startingProcess refuses a second start in between.
 */
#include "crossword/cross_controller.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/ad_settings.h"
#include "core/analytics_controller.h"
#include "core/game_manager.h"
#include "core/ad_rules.h"
#include "core/game_state_tools.h"
#include "core/i_game_objects.h"
#include "core/proxy.h"
#include "core/service_settings.h"
#include "core/temp_variables.h"
#include "crossword/anagram_loader.h"
#include "crossword/grid_words_effects.h"
#include "crossword/input_letters.h"
#include "crossword/letter.h"
#include "crossword/player_input.h"
#include "crossword/player_progress.h"
#include "crossword/temp_flags.h"
#include "engine/core/context_slot.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/scene/game_object.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "engine/tween/tween.h"
#include "engine/ui/grid_layout_group.h"
#include "ui/pool.h"
#include "ui/sound_manager.h"
#include "ui/ui_particles.h"

namespace tg {

namespace {

// Held through PerContext and not as controller fields, so the result is not tied to one
// controller instance.
struct LastLevelResult {
  bool foundWordsRecord = false;
  int foundWordsCount = 0;
};

// Null is accepted, so callers can pass scene references that were not set.
void ScaleToZero(engine::GameObject* button) {
  if (button) button->transform().SetLocalScale({0, 0, 0});
}

}  // namespace

bool& CrossController::foundWordsRecord() {
  return engine::PerContext<LastLevelResult>().foundWordsRecord;
}
int& CrossController::foundWordsCount() {
  return engine::PerContext<LastLevelResult>().foundWordsCount;
}

void CrossController::Awake() {
  IGameManager& hub = GameManager::Instance();
  hub.EmptyCall();
  if (Proxy* proxy = hub.Proxy()) {
    // A change of language goes through the whole of StartGame, so the level's record is read anew
    // and not just redrawn.
    languageChanged_ = proxy->OnLanguageChanged.Subscribe(this, [this](GameLanguage) { StartGame(); });
  }
  if (!playerInput) playerInput = GetComponent<PlayerInput>();
  if (!inputLetters) inputLetters = GetComponent<InputLetters>();
  // The references were filled in just above, so a PlayerInput on the same object is subscribed to
  // even when the scene did not set it.
  if (PlayerInput* input = playerInput.get()) {
    inputSubscriptions_.push_back(input->onDragLetter.Subscribe(
        this, [this](const std::string& letter) { AddLetterToWordGrid(letter); }));
    inputSubscriptions_.push_back(input->onInputWord.Subscribe(
        this, [this](const std::string& word) { CheckWord(word, true, HintType::none); }));
    inputSubscriptions_.push_back(
        input->onOpenAnyLetter.Subscribe(this, [this](const std::string& letter) { OpenAnyLetter(letter); }));
    inputSubscriptions_.push_back(
        input->onRemoveLastLetter.Subscribe(this, [this] { RemoveLastLetterFromWordGrid(); }));
  }
}

void CrossController::Start() {
  if (debug) {
    GameManager::Instance().EmptyCall();
    engine::Log::Info("DebugMode, waiting to start...");
    allowStartLevel = true;
    // The reference is tested when the delay ends, because the controller may be gone by then.
    engine::Tween::DelayedCall(0.1, [self = engine::MakeRef(this)] {
      if (self) self->StartGame();
    }).BindTo(this);
    return;
  }
  // LevelBuilding waits for this flag once the letters are placed, so it has to be set for the
  // level to become playable.
  allowStartLevel = true;
  StartGame();
}

void CrossController::OnDisable() {
  // The routines stopped with the component; a later start must not be refused as "already starting".
  startingProcess = false;
}

void CrossController::OnDestroy() {
  // The callbacks hold a bare this, so no subscription may outlive the controller.
  languageChanged_.reset();
  inputSubscriptions_.clear();
}

// ---- level start ----

void CrossController::StartGame() {
  engine::Time::SetTimeScale(1);
  // Tested before the level's state is touched, so a second call leaves the running build alone;
  // only the time scale above is reset all the same.
  if (startingProcess) {
    engine::Log::Error("Already starting");
    return;
  }
  TurnBlockPanel(false);
  startingProcess = true;
  // Checks and openings still under way belong to the board that is about to go.
  for (engine::RoutineHandle handle : checkRoutines_) StopRoutine(handle);
  checkRoutines_.clear();
  pendingGroupChecks_ = 0;
  flyingWords_ = 0;
  // Differs after every accepted start, so work that remembered the earlier number can tell that
  // its level is gone.
  ++levelGeneration_;
  if (PlayerInput* input = playerInput.get()) input->SetEnabled(false);
  TempFlags::wordWriting() = false;

  for (engine::GameObject* button :
       {scene.buttonDictionary.get(), scene.buttonExists.get(), scene.buttonShuffle.get(),
        scene.buttonRocket.get(), scene.buttonTarget.get()}) {
    ScaleToZero(button);
  }
  if (GridWordsEffects* effects = GridWordsEffects::instance()) {
    if (engine::GameObject* winPanel = effects->winPanel.get()) winPanel->SetActive(false);
    effects->ScaleInputCircle(0, 0, 0);
  }

  // SetupLevelRecord stands first in the test, so the record is read and onPreStart raised even
  // when the controller is inactive and nothing gets built.
  if (!SetupLevelRecord() || !isActiveAndEnabled()) {
    // Nothing to build: leave the scene usable instead of locked in a start that never ends.
    startingProcess = false;
    TurnBlockPanel(false);
    return;
  }
  StartRoutine(LevelBuilding());
}

// Fills wordsData from the debug json or from the loader; on failure the old wordsData stays and
// onPreStart is not raised. Outside debug the level id can move twice: first to the next allowed
// level, then past levels that do not load. Each move is stored in the progress, not just in the
// controller.
bool CrossController::SetupLevelRecord() {
  std::optional<PlayerWordsData> record;
  if (debug) {
    std::string error;
    record = ParseLevel(json, &error);
    if (!record) engine::Log::Error("Уровень отладки не прочитан: " + error);
  } else {
    PlayerProgress* progress = GetPlayerProgress();
    IGameObjects* objects = GameManager::Instance().GameObjects();
    AnagramLoader* loader = objects ? objects->AnagramLoader() : nullptr;
    if (!progress || !loader) {
      engine::Log::Error("Уровень не загружен: нет прогресса или загрузчика уровней");
      return false;
    }
    currentLevelId = progress->GetCurrentLevelId();
    engine::Log::Info(engine::Format("Текущий уровень:{0}", currentLevelId));
    const int allowed = ServiceSettings::GetSettings().GetNextAllowedLevel(
        currentLevelId, loader->NormalizeLevelIndex(currentLevelId));
    if (allowed != currentLevelId) {
      engine::Log::Info(engine::Format("Следующий разрешённый уровень: {0}", allowed));
      progress->SetCurrentLevelId(allowed);
      // Read back from the progress and not copied from allowed, so the controller works with the
      // id that the progress really holds.
      currentLevelId = progress->GetCurrentLevelId();
    }
    engine::Log::Info(engine::Format("Загружаем уровень {0}...", currentLevelId));
    // A broken line is passed over like a skipped one: the next level that loads is played instead.
    int level = currentLevelId;
    record = loader->LoadWords(level);
    // The load above counts as the first try, so with 10 levels there are at most 10 loads, the
    // last after nine steps up.
    for (int tries = 1; !record && tries < loader->GetLevelsCount(); ++tries) {
      engine::Log::Error(engine::Format("Уровень {0} не загружен, пробуем следующий", level));
      record = loader->LoadWords(++level);
    }
    if (!record) {
      engine::Log::Error(engine::Format("Уровень {0} не загружен", currentLevelId));
    } else if (level != currentLevelId) {
      // The progress has to follow: FoundInProgress compares its level with currentLevelId and
      // would treat every word as not found if the two differed.
      progress->SetCurrentLevelId(level);
      currentLevelId = progress->GetCurrentLevelId();
    }
  }
  if (!record) return false;

  // Done once, before anything reads the words, because the board compares texts and letters
  // exactly; the saved words and the letters of the hints have to be in the same case to match.
  for (Word& word : record->words) word.text = engine::ToUpperUtf8(word.text);
  wordsData = std::move(*record);
  // Listeners run when wordsData already holds the new level but before the build begins;
  // ComboController clears its run here.
  onPreStart.Invoke();
  return true;
}

engine::Routine CrossController::LevelBuilding() {
  foundWordsRecord() = false;
  // An empty board takes the place of the old one during the build, so nothing can be found or
  // opened on the level that is going away.
  board_ = CrossBoard();
  foundExistWords.clear();
  levelCompleted_ = false;

  IGameManager& hub = GameManager::Instance();
  TempVariables* temp = hub.TempVariables();
  if (temp && temp->needToCheckInterstitial && AdSettings::GetSettings().checkInterstitialOnStart) {
    if (GameStateTools* tools = hub.GameStateTools()) {
      // Shared with the callback and not captured by reference, because the answer may come after
      // this routine was stopped and its locals are gone.
      auto answered = std::make_shared<bool>(false);
      tools->ShowInterstitial(
          AnalyticsPlace::startLevel, currentLevelId, [answered](bool) { *answered = true; }, false);
      // Named first: g++ 12 can destroy a co_await operand's captures twice.
      engine::WaitAwaiter wait = engine::Until([answered] { return *answered; });
      co_await wait;
    }
  }
  if (GameStateTools* tools = hub.GameStateTools()) tools->AdRules().ShowBanner();

  PlayerProgress* progress = debug ? nullptr : GetPlayerProgress();
  if (progress) {
    // The list was cleared at the top and is refilled from the saved words, so restarting a level
    // keeps them without doubling them.
    const auto& exist = progress->PlayerProgressData().currentFoundExistWords;
    foundExistWords.insert(foundExistWords.end(), exist.begin(), exist.end());
  }
  if (engine::GameObject* content = scene.foundExistContent.get()) {
    for (engine::GameObject* line : content->children()) engine::Destroy(line);
  }
  ClearWordGrid();
  ClearBoard();
  // The old cells stay in the grid until the frame ends. Cells are looked up by name, so without
  // this wait an old 0-0 could be taken for the new one.
  co_await engine::NextFrame();

  CrossBoard board = LoadBoard();
  BuildGrid(board);
  co_await engine::NextFrame();

  // The rules see the new level once its letters stand in the cells.
  board_ = std::move(board);
  currentLetters = GetLettersFromWords(wordsData.words);
  BuildLetters();
  if (InputLetters* wheel = inputLetters.get()) {
    wheel->Fill(currentLetters, true, !wordsData.noRandomInput, wordsData.lettersOrder);
  }

  // The letters already stand at this point, so holding the flag back delays only what follows:
  // the start sound, onStart, input and the analytics events.
  co_await engine::Until([this] { return allowStartLevel; });
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::level_start);
  if (GridWordsEffects* effects = GridWordsEffects::instance()) effects->ShowInput();
  // Raised before input is enabled, so listeners hear of the level before the player can enter a
  // word.
  onStart.Invoke();
  if (PlayerInput* input = playerInput.get()) input->SetEnabled(true);
  if (IAnalyticsController* analytics = hub.AnalyticsController()) {
    analytics->LogCustomEvent(AnalyticsEventName::startLevel, AnalyticsData{{"level", currentLevelId}});
    analytics->LogProgressEvent(AnalyticsProgressionStatus::Start, currentLevelId);
  }
  // Cleared only after the last wait, so a StartGame call that arrives during any of them is
  // refused.
  startingProcess = false;
  // A stop after the last word was stored and before the pass was leaves every word found: the level
  // completes at once rather than wait for a word that cannot come.
  if (!board_.FoundWords().empty() && board_.RemainingWords().empty()) {
    // The condition also asks for a found word, since a board without any words has none remaining
    // either and must not count as completed.
    engine::Log::Warning(engine::Format("Уровень {0}: все слова уже найдены, завершаем", currentLevelId));
    TempFlags::wordWriting() = true;
    ShowWinPanel();
  }
}

void CrossController::ClearBoard() {
  engine::GameObject* board = scene.grid ? scene.grid->gameObject() : nullptr;
  if (!board) return;
  // The cells die at the end of the frame, before the new ones are built.
  InputLetters::ClearRoot(board);
}

// Rebuilds the open cells from the saved progress in three layers: the found words, every cell of
// the letters opened as a whole, then single cells. The layers only add openings, so a cell named
// by several of them simply stays open. A word that becomes fully open this way is still among the
// remaining ones in the returned board.
CrossBoard CrossController::LoadBoard() const {
  CrossBoard board;
  board.Load(wordsData.words, [this](const std::string& text) { return FoundInProgress(text); });
  PlayerProgress* progress = debug ? nullptr : GetPlayerProgress();
  if (!progress) return board;
  const tg::PlayerProgressData& data = progress->PlayerProgressData();
  for (const std::string& letter : data.openedAnyLetters) board.OpenAll(letter);
  // These are board coordinates, not those of the level file; SetOpen ignores a position outside
  // the box or without a letter.
  for (const LetterData& opened : data.openedLetters) board.SetOpen(opened.coords, true);
  return board;
}

// Creates an object for every cell of the box, also where no word passes: the layout places
// children in sequence, so a missing one would shift all that follow. The name is the key that
// GetGridCell uses; the third cell of the second row is 2-1.
void CrossController::BuildGrid(const CrossBoard& board) {
  engine::GridLayoutGroup* cells = scene.grid.get();
  if (!cells) return;
  // An empty board has width 0, but the grid still gets one column.
  cells->SetConstraintCount(std::max(board.Width(), 1));
  for (int y = 0; y < board.Height(); ++y) {
    for (int x = 0; x < board.Width(); ++x) {
      engine::GameObject::Create(engine::Format("{0}-{1}", x, y), cells->gameObject());
    }
  }
}

// Puts a pooled letter into each cell that a word passes and leaves the others childless, for
// which CellLetter then answers null. The state comes from board_, so board_ has to be set before
// this runs.
void CrossController::BuildLetters() {
  for (int y = 0; y < board_.Height(); ++y) {
    for (int x = 0; x < board_.Width(); ++x) {
      const CrossBoard::Cell* cell = board_.CellAt({x, y});
      engine::GameObject* object = cell ? GetGridCell(x, y) : nullptr;
      if (!object) continue;
      TakeLetter(object, cell->letter, cell->open ? LetterState::open : LetterState::close, {x, y});
    }
  }
}

// Collects enough letters to spell each word on its own, not all of them together. The first pass
// takes every distinct letter once, the second adds the copies a word lacks. For ABA and BOB the
// first gives ABO; ABA needs a second A, making ABOA, and BOB a second B, making ABOAB.
std::string CrossController::GetLettersFromWords(const std::vector<Word>& words) {
  std::u32string letters;
  for (const Word& word : words) {
    for (char32_t c : engine::Utf8ToU32(word.text)) {
      if (letters.find(c) == std::u32string::npos) letters.push_back(c);
    }
  }
  for (const Word& word : words) {
    std::u32string left = letters;
    for (char32_t c : engine::Utf8ToU32(word.text)) {
      if (size_t at = left.find(c); at != std::u32string::npos) {
        // Used up for this word only: the next one starts again from the full set, so words share
        // letters.
        left.erase(at, 1);
      } else {
        // The new copy is not added to left, because this word has just used it; AAA on top of a
        // single A therefore adds two.
        letters.push_back(c);
      }
    }
  }
  return engine::U32ToUtf8(letters);
}

// The saved words belong to the progress's current level, so they count only while that is the
// level being played. The match is exact and relies on the upper case set in SetupLevelRecord.
bool CrossController::FoundInProgress(const std::string& text) const {
  if (debug) return false;
  PlayerProgress* progress = GetPlayerProgress();
  if (!progress || progress->GetCurrentLevelId() != currentLevelId) return false;
  const auto& found = progress->PlayerProgressData().currentFoundWords;
  return std::find(found.begin(), found.end(), text) != found.end();
}

// Works against the direction of BuildLetters: the states shown by the letters overwrite those in
// board_, and a cell whose letter is not open becomes closed. The lists of found and remaining
// words do not change.
void CrossController::TakeCellStates() {
  std::vector<Coords> open;
  for (Letter* letter : GetAllLetters()) {
    if (letter->state == LetterState::open) open.push_back(letter->coords);
  }
  board_.SetOpenCells(open);
}

// ---- board access ----

std::vector<Letter*> CrossController::GetAllLetters() const {
  std::vector<Letter*> letters;
  engine::GameObject* board = scene.grid ? scene.grid->gameObject() : nullptr;
  if (!board) return letters;
  for (engine::GameObject* cell : board->children()) {
    // Cells without a letter are skipped, so a position in the result is not the position of a
    // cell in the grid.
    if (Letter* letter = CellLetter(cell)) letters.push_back(letter);
  }
  return letters;
}

engine::GameObject* CrossController::GetGridCell(int x, int y) const {
  engine::GameObject* board = scene.grid ? scene.grid->gameObject() : nullptr;
  return board ? board->FindChild(engine::Format("{0}-{1}", x, y)) : nullptr;
}

// Looks at the first child only, so the letter has to come before anything else put into a cell. A
// null cell, an empty one and a first child without a Letter all give null.
Letter* CrossController::CellLetter(engine::GameObject* cell) {
  engine::GameObject* held = cell ? cell->GetChild(0) : nullptr;
  return held ? held->GetComponent<Letter>() : nullptr;
}

// Keeps one entry for each character, nulls included, so entry i belongs to the word's letter i
// and has to be tested before use; LettersAt drops the nulls instead. The word must come from
// board_, since those in wordsData still have file coordinates.
std::vector<Letter*> CrossController::WordLetters(const Word& word) const {
  std::vector<Letter*> letters;
  for (Coords at : CrossBoard::WordCells(word)) letters.push_back(CellLetter(GetGridCell(at.x, at.y)));
  return letters;
}

std::vector<Letter*> CrossController::LettersAt(const std::vector<Coords>& cells) const {
  std::vector<Letter*> letters;
  for (Coords at : cells) {
    if (Letter* letter = CellLetter(GetGridCell(at.x, at.y))) letters.push_back(letter);
  }
  return letters;
}

engine::GridLayoutGroup* CrossController::GetGrid() const {
  return scene.grid.get();
}

void CrossController::TurnBlockPanel(bool on) {
  if (engine::GameObject* panel = scene.blockPanel.get()) panel->SetActive(on);
}

// The panel is reached as the shuffle button's parent, so moving that button in the scene changes
// what gets switched.
void CrossController::TurnButtonsPanel(bool on) {
  engine::GameObject* shuffle = scene.buttonShuffle.get();
  if (engine::GameObject* panel = shuffle ? shuffle->parent() : nullptr) panel->SetActive(on);
}

// The buttons are shrunk and stay active, so showing them again takes a scale, not SetActive.
void CrossController::HideAllButtons() {
  for (engine::GameObject* button :
       {scene.buttonShuffle.get(), scene.buttonRocket.get(), scene.buttonTarget.get(),
        scene.buttonExists.get(), scene.buttonDictionary.get(), scene.buttonSettings.get(),
        scene.buttonNext.get()}) {
    ScaleToZero(button);
  }
}

// Leaves out buttonNext, which HideAllButtons does shrink, so scaling up just this list does not
// bring that one back.
std::vector<engine::GameObject*> CrossController::GetAllGameButtons() const {
  std::vector<engine::GameObject*> buttons;
  for (engine::GameObject* button :
       {scene.buttonDictionary.get(), scene.buttonExists.get(), scene.buttonRocket.get(),
        scene.buttonTarget.get(), scene.buttonSettings.get(), scene.buttonShuffle.get()}) {
    if (button) buttons.push_back(button);
  }
  return buttons;
}

void CrossController::TurnParticles(bool on) {
  for (const engine::Ref<UIParticles>& ps : scene.particles) {
    if (UIParticles* p = ps.get()) on ? p->Play() : p->Stop();
  }
}

void CrossController::ShuffleButton() {
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::shuffleWords);
  if (InputLetters* wheel = inputLetters.get()) wheel->Shuffle();
}

// ---- typed-word row ----

void CrossController::AddLetterToWordGrid(const std::string& letter) {
  if (engine::GameObject* row = scene.wordGrid ? scene.wordGrid->gameObject() : nullptr) {
    // Coordinates mean nothing in the row, hence (0, 0). GetAllLetters walks the grid only, so
    // these letters do not get into the board's state.
    TakeLetter(row, letter, LetterState::open, {0, 0});
  }
}

// Reuses a pooled letter for both the board and the typed row, and returns null when the pool has
// none to give. Text, state and coordinates are all set again, as the letter may still carry those
// of its last use.
Letter* CrossController::TakeLetter(engine::GameObject* parent, const std::string& text, LetterState state,
                                    Coords coords) {
  PoolObject* pooled = Pool::instance().GetPoolObj(kCrossLetterPoolId, {0, 0, 0});
  Letter* letter = pooled ? pooled->GetComponent<Letter>() : nullptr;
  if (!letter) return nullptr;
  letter->SetLetter(text, state, coords);
  pooled->gameObject()->SetParent(parent, false);
  // The newest letter has to be the last child: the row then reads in typing order, and
  // RemoveLastLetterFromWordGrid takes away the right one.
  pooled->gameObject()->SetAsLastSibling();
  // The pool has placed it, and a reused letter may come back moved and scaled by a flight.
  letter->FitToCell();
  return letter;
}

void CrossController::RemoveLastLetterFromWordGrid() {
  engine::GameObject* row = scene.wordGrid ? scene.wordGrid->gameObject() : nullptr;
  // With no children the index below would be -1.
  if (!row || row->childCount() == 0) return;
  engine::GameObject* last = row->GetChild(row->childCount() - 1);
  if (auto* pooled = last->GetComponent<PoolObject>()) pooled->GoToPool();
}

void CrossController::ClearWordGrid() {
  engine::GameObject* row = scene.wordGrid ? scene.wordGrid->gameObject() : nullptr;
  if (!row) return;
  for (engine::GameObject* child : row->children()) {
    if (auto* pooled = child->GetComponent<PoolObject>()) {
      pooled->GoToPool();
    } else {
      // Detached first, because a destroyed object lasts until the end of the frame and would
      // still be counted among the row's letters.
      child->SetParent(nullptr, false);
      engine::Destroy(child);
    }
  }
}

}  // namespace tg
