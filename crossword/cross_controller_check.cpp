/*
 * Settles what a word or an opened letter does to the board, from the check itself to the stored
 * progress, the sounds and the end of the level. Swiped words, random words and words whose last
 * cell has just opened meet in CheckWord. Accepted board words and opened letters lead on to
 * CheckAllLettersForOpening, which sends the words they complete back to CheckWord, until a pass
 * finds none. pendingGroupChecks_ and flyingWords_ count what is still under way, and EndWordCheck
 * releases input or starts the completion only when both are zero. Progress is stored as soon as a
 * word or letter counts, ahead of its animation.
 */
#include <algorithm>
#include <memory>
#include <utility>

#include "core/game_manager.h"
#include "core/game_prices_settings.h"
#include "core/i_game_objects.h"
#include "core/service_settings.h"
#include "core/stat_controller.h"
#include "core/wallet.h"
#include "crossword/additional_words.h"
#include "crossword/cross_controller.h"
#include "crossword/dictionary_manager.h"
#include "crossword/found_words_layout.h"
#include "crossword/grid_words_effects.h"
#include "crossword/i_overview_game.h"
#include "crossword/letter.h"
#include "crossword/player_input.h"
#include "crossword/player_progress.h"
#include "crossword/temp_flags.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/random.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/text/utf8.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/text.h"
#include "meta/boosters.h"
#include "ui/flying_player.h"
#include "ui/sound_manager.h"

namespace tg {

namespace {

void Play(Sounds sound, float delay = 0, int id = -1) {
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(sound, delay, id);
}

// What a check counts, fed to the statistics.
void CountStats(const WordCheck::Counts& counts) {
  // Zero counts are skipped, so a check touches just the statistics it has something to add to.
  StatController* stats = StatController::Get();
  if (!stats) return;
  if (counts.openWords) stats->SetStatItem(counts.openWords, StatItemType::OPEN_WORDS, true);
  if (counts.secretWords) stats->SetStatItem(counts.secretWords, StatItemType::OPEN_SECRET_WORDS, true);
  if (counts.mistakes) stats->SetStatItem(counts.mistakes, StatItemType::MISTAKE_WORDS, true);
}

// Hub services may be missing while the scene is built on its own (tests, developer scenes).
PlayerProgress* Progress(bool debug) {
  // Callers skip their store step on null, which is how a debug level leaves the stored progress
  // alone.
  return debug ? nullptr : GetPlayerProgress();
}

// The additional words are asked first and are enough on their own; with no dictionary at hand, a
// word outside them is invalid.
bool IsValidWord(const std::string& word) {
  if (AdditionalWords::GetSettings().CheckWord(word)) return true;
  IGameObjects* objects = GameManager::Instance().GameObjects();
  DictionaryManager* dictionary = objects ? objects->DictionaryManager() : nullptr;
  return dictionary && dictionary->CheckWordExist(word);
}

constexpr const char* kOverviewHintFoundWordsKey = "OverviewHintFoundWords";

}  // namespace

// Board and secret words return early through their Accept methods, which do their own cleanup.
// Repeats, mistakes and too-short words fall through to the shared ending. lastCheck marks the
// final word of a group; a single word passes true.
void CrossController::CheckWord(const std::string& word, bool lastCheck, HintType hintType) {
  engine::Log::Info("Проверяем слово:" + word);
  GridWordsEffects* effects = GridWordsEffects::instance();
  const WordCheck rules(IsValidWord, ServiceSettings::GetSettings().minLettersInput);
  const WordCheck::Result check = rules.Check(word, board_, foundExistWords);
  if (check.outcome != WordCheck::Outcome::tooShort) {
    // Locks input for the whole check. A swiped board word keeps the lock after this call returns,
    // until its letters have landed.
    TempFlags::wordWriting() = true;
    switch (check.outcome) {
      case WordCheck::Outcome::boardWord:
        AcceptBoardWord(check, lastCheck, hintType);
        return;
      case WordCheck::Outcome::secretWord:
        AcceptSecretWord(word, check.counts);
        return;
      case WordCheck::Outcome::repeatedBoardWord:
        if (effects) effects->AlreadyFoundWordAnimation(check.word, 1);
        Play(Sounds::alreadyFound);
        break;
      case WordCheck::Outcome::repeatedSecretWord:
        if (effects && scene.buttonExists)
          effects->AnimateButton(scene.buttonExists.get(), EasingFunction::EaseInOutCubic, 1);
        Play(Sounds::alreadyFound);
        break;
      case WordCheck::Outcome::mistake:
        CountStats(check.counts);
        break;
      // Ruled out by the condition above; listed so that the switch names each outcome. A
      // too-short word therefore raises no OnMissInput.
      case WordCheck::Outcome::tooShort:
        break;
    }
    OnMissInput.Invoke();
  }

  if (lastCheck) UnblockBoard();
  if (effects) effects->BlobWordGrid();
  ClearWordGrid();
  // Must come before EndWordCheck: words queued here raise pendingGroupChecks_, which keeps
  // EndWordCheck from releasing input too early.
  CheckAllLettersForOpening(HintType::none);
  EndWordCheck(lastCheck);
}

// Has two paths. A hint's word is shown and finished within this call, while a swiped one finishes
// in the landed callback once its letters have flown. Marking, storing and counting are done
// before the paths part, so both record the word at the same moment.
void CrossController::AcceptBoardWord(const WordCheck::Result& check, bool lastCheck, HintType hintType) {
  const Word word = check.word;
  const bool swiped = hintType == HintType::none;
  if (swiped) Play(Sounds::successInput);
  board_.MarkFound(word.text);
  TurnBlockPanel(true);
  Play(Sounds::success_word, swiped ? 0.5f : 0);
  {
    // The word is found the moment it counts, in one write with its counts; the letters' flight only
    // shows it.
    engine::PrefsBatch batch;
    if (PlayerProgress* progress = Progress(debug)) progress->AddFoundWord(word.text);
    CountStats(check.counts);
  }
  engine::Log::Info("Слово записано: " + word.text);

  GridWordsEffects* effects = GridWordsEffects::instance();
  if (!swiped) {
    ShowWord(word);
    if (effects) effects->AlreadyFoundWordAnimation(word, 1.5f);
    if (lastCheck) {
      // Runs nested checks to their end before returning, as hint words do not wait. The last
      // board word may be accepted in there, which is why UnblockBoard and EndWordCheck test
      // levelCompleted_.
      CheckAllLettersForOpening(hintType);
      UnblockBoard();
    }
    EndWordCheck(true);
    ClearWordGrid();
    return;
  }

  // Raised before the flight starts, so that a check ending meanwhile neither releases input nor
  // completes the level.
  ++flyingWords_;
  auto landed = [self = engine::MakeRef(this), word, lastCheck, level = levelGeneration_] {
    CrossController* c = self.get();
    // A letter flight of a level that has been replaced lands on nothing.
    if (!c || c->levelGeneration_ != level) return;
    --c->flyingWords_;
    c->ShowWord(word);
    if (GridWordsEffects* e = GridWordsEffects::instance()) e->AlreadyFoundWordAnimation(word, 1.5f);
    c->OnWordFound.Invoke(word.text);
    c->ClearWordGrid();
    if (lastCheck) {
      c->CheckAllLettersForOpening(HintType::none);
      // The scan above may just have queued more words; the block panel it raised then stays up
      // until they are done.
      if (c->pendingGroupChecks_ == 0 && c->flyingWords_ == 0) c->UnblockBoard();
    }
    c->EndWordCheck(true);
  };
  if (effects) {
    effects->FlyToCross(word, std::move(landed), 1.5f);
  } else {
    // With no effects there is no flight: the word lands inside this call and flyingWords_ is back
    // to its earlier value on return.
    landed();
  }
}

void CrossController::AcceptSecretWord(const std::string& word, const WordCheck::Counts& counts) {
  UnblockBoard();
  // The next check is handed this list, so the same word then counts as repeated and pays no
  // second time.
  foundExistWords.push_back(word);
  {
    // The word, its coins and its counts are one write, the moment the word counts; the coins' flight
    // only shows them arriving (the counters catch up as each coin lands).
    engine::PrefsBatch batch;
    if (IWallet* wallet = GameManager::Instance().Wallet())
      wallet->AddWalletItem(WalletItem::Coins, SecretWordCoins(), /*silent=*/true);
    if (PlayerProgress* progress = Progress(debug)) progress->AddFoundExistWord(word);
    CountStats(counts);
  }
  engine::Log::Info(engine::Format("Секретное слово записано: {0}, монет: {1}", word, SecretWordCoins()));
  ShowCoin(Boosters::IsBoosterActive(Boosters::BoosterType::x2));
  Play(Sounds::coin);
  // The effect pulses the found-words button as the letters arrive.
  if (GridWordsEffects* effects = GridWordsEffects::instance()) effects->FlyToFound({});
  onWordExistFound.Invoke(word);
  ClearWordGrid();
  // A secret word takes nothing from the remaining board words, so there is no completion to test
  // for here.
  TempFlags::wordWriting() = false;
}

// mayComplete is false only for a rejected word that is not the last of its group; input is then
// released without testing for completion.
void CrossController::EndWordCheck(bool mayComplete) {
  // Words that follow another one are still on their way: input stays locked until the last has landed.
  // A check nested in another one may have completed the level already.
  if (pendingGroupChecks_ > 0 || flyingWords_ > 0 || levelCompleted_) return;
  if (!board_.RemainingWords().empty() || !mayComplete) {
    TempFlags::wordWriting() = false;
    return;
  }
  // The last board word: wordWriting stays set through the completion flow.
  ShowWinPanel();
}

void CrossController::UnblockBoard() {
  // Once the level is complete the completion flow holds the board until its result window is gone.
  if (!levelCompleted_) TurnBlockPanel(false);
}

void CrossController::StartCheckRoutine(engine::Routine routine) {
  if (engine::RoutineHandle handle = StartRoutine(std::move(routine))) checkRoutines_.push_back(handle);
}

// Without effects the letters open at once; cells that hold no letter are skipped.
void CrossController::ShowWord(const Word& word) {
  if (GridWordsEffects* effects = GridWordsEffects::instance()) {
    effects->OpenAnimationForWord(word);
    return;
  }
  for (Letter* letter : WordLetters(word)) {
    if (letter) letter->UpdateState(LetterState::open);
  }
}

// Works on its own copy of the complete words, since hint checks change board_ while the loop
// runs. With nothing complete it lowers the block panel, which ends the block AfterOpenLetters
// puts up.
void CrossController::CheckAllLettersForOpening(HintType hintType) {
  TakeCellStates();
  const std::vector<Word> complete = board_.CompleteWords();
  if (complete.empty()) {
    UnblockBoard();
    return;
  }
  TurnBlockPanel(true);
  const int k = static_cast<int>(complete.size());
  for (int i = 1; i <= k; ++i) CheckGroup(complete[static_cast<size_t>(i - 1)], i, k, hintType);
}

// index counts from 1. Three completed words without a hint are checked after 1.5, 3 and 4.5 s,
// and only the third carries lastCheck, so the follow-up scan runs once per group. With a hint
// they are checked immediately, one after another.
void CrossController::CheckGroup(const Word& word, int index, int lastIndex, HintType hintType) {
  if (hintType != HintType::none) {
    CheckWord(word.text, index == lastIndex, hintType);
    return;
  }
  // Typed in and checked like a swipe, 1.5 s apart and the first 1.5 s after the word that completed
  // them, so that each flies to the board on its own.
  ++pendingGroupChecks_;
  TempFlags::wordWriting() = true;
  StartCheckRoutine(TypeAndCheck(word, 1.5f * static_cast<float>(index), index == lastIndex));
}

// Takes the word by value because the list it came from is gone by the time the wait ends.
engine::Routine CrossController::TypeAndCheck(Word word, float delay, bool lastCheck) {
  if (delay > 0) co_await engine::Seconds(delay);
  // Lowered before the check, or this word would count as still waiting and its own EndWordCheck
  // could not finish.
  --pendingGroupChecks_;
  for (char32_t c : engine::Utf8ToU32(word.text)) AddLetterToWordGrid(engine::U32ToUtf8(c));
  CheckWord(word.text, lastCheck, HintType::none);
}

engine::Routine CrossController::AfterOpenLetters(float delay, HintType hintType) {
  TurnBlockPanel(true);
  if (delay > 0) co_await engine::Seconds(delay);
  CheckAllLettersForOpening(hintType);
}

// ---- hints ----

Letter* CrossController::GetRandomLetterForOpen() {
  TakeCellStates();
  const std::vector<Letter*> closed = LettersAt(board_.ClosedCells());
  if (closed.empty()) return nullptr;
  // Relies on Range leaving out its upper bound: three closed letters give an index from 0 to 2.
  return closed[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(closed.size())))];
}

void CrossController::OpenRandomLetter() {
  Letter* letter = GetRandomLetterForOpen();
  if (!letter) {
    engine::Log::Warning("Нет закрытых букв для открытия");
    return;
  }
  const LetterData data = letter->GetLetterData();
  OpenLetterAfter(letter, 0.5f);
  // The words it completes are checked at once, before the pulse has reached the cell: open it now.
  letter->UpdateState(LetterState::open);
  if (PlayerProgress* progress = Progress(debug)) progress->AddOpenedLetter(data);
  Play(Sounds::openRandomLetter, 0.5f);
  onOpenLetter.Invoke(data);
  // A delay of 0 skips the wait, so the check does not hang on the 0.5 s animation.
  StartCheckRoutine(AfterOpenLetters(0, HintType::randomLetter));
}

void CrossController::OpenLetterAfter(Letter* letter, float delay) {
  if (GridWordsEffects* effects = GridWordsEffects::instance()) {
    effects->OpenAnimationForLetter(letter, delay);
    return;
  }
  letter->UpdateState(LetterState::open);
}

void CrossController::OpenAnyLetter() {
  engine::Tween::DelayedCall(0.1, [input = playerInput] {
    if (PlayerInput* p = input.get()) p->SetChoosingLetterOnCircleMode(true);
  }).BindTo(this);
}

// Opens each closed cell holding this letter, one after another: delays run 0.5, 0.7, 1.05, 1.4 s.
// The hint is stored once, by letter, not cell by cell, and onOpenLetter is not raised.
void CrossController::OpenAnyLetter(const std::string& letter) {
  TakeCellStates();
  int k = 0;
  for (Letter* cell : LettersAt(board_.ClosedCells(letter))) {
    ++k;
    const float delay = k == 1 ? 0.5f : 0.35f * static_cast<float>(k);
    OpenLetterAfter(cell, delay);
    // Note numbers start again after the sixth cell: the seventh gets 0, the eighth 1.
    Play(Sounds::inputNotes, delay, k < 7 ? k : k % 7);
  }
  if (PlayerProgress* progress = Progress(debug)) progress->AddOpenedAnyLetter(letter);
  // Waits past the last opening: for three cells 1.55 s, against 1.05 s for the third. With no
  // cell found the check still runs after 0.5 s and lowers the block panel.
  StartCheckRoutine(AfterOpenLetters(static_cast<float>(k) * 0.35f + 0.5f, HintType::anyLetter));
}

void CrossController::OpenSpecificLetter() {
  if (PlayerInput* input = playerInput.get()) input->SetChoosingSpecificLetterMode(true);
}

// Without animation the cell's state is not changed here, only stored and announced. The check
// follows after a fixed 1 s whatever the delay, and counts the letter only if its cell is open by
// then.
void CrossController::OpenSpecificLetter(Letter* letter, float delay, bool withAnimation) {
  if (!letter) return;
  if (withAnimation) OpenLetterAfter(letter, delay);
  const LetterData data = letter->GetLetterData();
  if (PlayerProgress* progress = Progress(debug)) progress->AddOpenedLetter(data);
  Play(Sounds::openRandomLetter, delay);
  onOpenLetter.Invoke(data);
  StartCheckRoutine(AfterOpenLetters(1, HintType::specificLetter));
}

void CrossController::OpenRandomWord() {
  const std::vector<Word>& remaining = board_.RemainingWords();
  if (TempFlags::wordWriting() || remaining.empty()) return;
  TempFlags::wordWriting() = true;
  // Copied, because remaining refers to the board's own list and CheckWord marks the word found in
  // it.
  const Word word =
      remaining[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(remaining.size())))];
  for (char32_t c : engine::Utf8ToU32(word.text)) AddLetterToWordGrid(engine::U32ToUtf8(c));
  CheckWord(word.text, true, HintType::none);
}

// ---- secret words ----

int CrossController::SecretWordCoins() {
  // Pays at least one coin, even when the price setting is zero or negative.
  return std::max(1, GamePricesSettings::GetSettings().GetActualCoinPrices().coinsForGoldWord);
}

void CrossController::ShowCoin(bool /*x2BoosterOn*/) {
  TurnParticles(true);
  engine::Tween::DelayedCall(0.1, [self = engine::MakeRef(this)] {
    if (self) self->TurnParticles(false);
  }).BindTo(this);

  if (scene.coinFlyTemplate.empty()) return;
  engine::GameObject* copy = engine::Resources::Instantiate(scene.coinFlyTemplate, scene.coinFlyParent.get());
  if (!copy) return;
  copy->SetAsFirstSibling();
  copy->SetActive(true);
  FlyingPlayer* player = copy->GetComponent<FlyingPlayer>();
  if (!player) {
    engine::Log::Error("Монета секретного слова: в шаблоне нет FlyingPlayer");
    engine::Destroy(copy);
    return;
  }
  engine::Ref<engine::GameObject> copyRef(copy);
  // Set before Play, so that the copy is removed however soon the flight ends. The reference
  // covers a copy that has already been destroyed.
  player->OnComplete = [copyRef] {
    if (engine::GameObject* c = copyRef.get()) engine::Destroy(c);
  };
  player->Play();
}

void CrossController::OpenFoundWords() {
  // Started outside checkRoutines_, as it belongs to the panel and not to the checks of a level.
  StartRoutine(OpenFoundWordsRoutine());
}

engine::Routine CrossController::OpenFoundWordsRoutine() {
  if (engine::GameObject* content = scene.foundExistContent.get()) {
    for (engine::GameObject* line : content->children()) engine::Destroy(line);
  }
  // Gives the old lines a frame to go before new ones join the same grid. The content is looked up
  // again afterwards, as it may have gone in the meantime.
  co_await engine::NextFrame();
  if (engine::GameObject* content = scene.foundExistContent.get();
      content && !scene.foundExistLineTemplate.empty()) {
    for (const std::string& word : foundExistWords) {
      engine::GameObject* line = engine::Resources::Instantiate(scene.foundExistLineTemplate, content);
      engine::GameObject* first = line ? line->GetChild(0) : nullptr;
      if (engine::Text* text = first ? first->GetComponent<engine::Text>() : nullptr) text->SetText(word);
    }
    if (auto* grid = content->GetComponent<engine::GridLayoutGroup>()) {
      const FoundWordsCells cells = FoundWordsLayout(static_cast<int>(foundExistWords.size()));
      grid->SetConstraintCount(cells.columns);
      grid->SetCellSize(cells.cell);
    }
  }
  if (engine::Text* counter = scene.foundWordsCounter.get()) {
    counter->SetText(std::to_string(foundExistWords.size()));
  }
  engine::Canvas::ForceUpdateCanvases();
  if (engine::GameObject* panel = scene.foundExistPanel.get()) panel->SetActive(true);
  // Shows the hint on the first opening only; the key is set even when no overview is found in the
  // scene.
  if (engine::PlayerPrefs::GetInt(kOverviewHintFoundWordsKey) == 0) {
    if (IOverviewGame* overview = FindInScene<IOverviewGame>()) {
      overview->ShowHint(IOverviewGame::HintType::foundWords, true, 2);
    }
    engine::PlayerPrefs::SetInt(kOverviewHintFoundWordsKey, 1);
  }
}

}  // namespace tg
