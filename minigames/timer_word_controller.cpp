#include "minigames/timer_word_controller.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/game_manager.h"
#include "core/time_service.h"
#include "core/wallet.h"
#include "core/wallet_listener.h"
#include "crossword/cross_board.h"
#include "crossword/cross_controller.h"
#include "crossword/find_in_scene.h"
#include "crossword/grid_words_effects.h"
#include "crossword/letter.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/random.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/text/letter_case.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "minigames/timer_word_settings.h"
#include "minigames/timer_word_timer.h"
#include "ui/coin_adder.h"
#include "ui/fly_to_transform.h"
#include "ui/flying_player.h"
#include "ui/sound_manager.h"

namespace tg {

namespace {

// The marked closed cells read as golden glass; an opened cell takes the open tile's colour from its
// letter, and the sprite's golden rim marks it still.
constexpr engine::Color kMarkedClosedTile{1.0f, 0.87f, 0.52f, 0.62f};
constexpr float kCoinStep = 0.15f;  // between the coins of two letters, in seconds

std::string Upper(const std::string& text) {
  return engine::ToUpperUtf8(text);
}

GameLanguage CurrentLanguage() {
  return GameManager::Instance().GameLanguage();
}

}  // namespace

// ---- the stored record ----

WordTimerSave TimerWordController::ReadSave(GameLanguage language) {
  WordTimerSave save;
  const std::string text = engine::PlayerPrefs::GetString(WORD_TIMER_SAVE, "");
  if (text.empty()) return save;
  WordTimerSave read;
  engine::JsonResult result = engine::FromJsonOverwrite(text, read);
  if (!result) {
    engine::Log::Error("WordTimerSave не читается, записи нет: " + result.error);
    return save;
  }
  if (read.language != ToString(language)) {
    // Its level id names a board of the other language (or of no known one).
    engine::Log::Info("WordTimerSave другого языка (" + read.language + "), записи нет");
    return save;
  }
  return read;
}

WordTimerSave TimerWordController::ReadSave() {
  return ReadSave(CurrentLanguage());
}

void TimerWordController::StoreRecord(const WordTimerSave& save) {
  engine::PlayerPrefs::SetString(WORD_TIMER_SAVE, engine::ToJson(save));
}

void TimerWordController::StoreRecord() const {
  WordTimerSave save;
  if (timerWord) save.word = *timerWord;
  save.gameState = static_cast<int>(gameState);
  const CrossController* cross = Cross();
  save.levelId = cross ? cross->GetCurrentLevel() : 0;
  save.language = ToString(CurrentLanguage());
  StoreRecord(save);
}

std::string TimerWordController::FormatLeft(double seconds) {
  seconds = std::max(0.0, std::ceil(seconds - 1e-6));
  // Seconds; from a minute on its minutes too, which "ss" alone would drop.
  return TimerManager::GetFormatTime(seconds, seconds >= 60 ? TimeFormat::ms : TimeFormat::s);
}

// ---- life ----

void TimerWordController::Awake() {
  if (!crossController) crossController = GetComponent<CrossController>();
}

void TimerWordController::OnEnable() {
  Subscribe();
}

void TimerWordController::OnDisable() {
  if (ITimerManager* timers = TimerManager::Find()) timers->RemoveTickerListener(this);
  Unsubscribe();
}

void TimerWordController::OnDestroy() {
  // The board's letters are pooled: none keeps the mark into another board or the typed-word row.
  SetBasicSprite();
  Unsubscribe();
}

void TimerWordController::Subscribe() {
  CrossController* cross = Cross();
  if (!cross || !crossSubs_.empty()) return;
  crossSubs_.push_back(cross->onStart.Subscribe(this, [this] { OnStart(); }));
  crossSubs_.push_back(cross->onPreStart.Subscribe(this, [this] { OnPreStart(); }));
  crossSubs_.push_back(cross->onWinPanel.Subscribe(this, [this] { OnWinPanel(); }));
}

void TimerWordController::Unsubscribe() {
  crossSubs_.clear();
  wordFound_.reset();
}

CrossController* TimerWordController::Cross() const {
  return crossController.get();
}

// ---- a level ----

void TimerWordController::OnPreStart() {
  ++generation_;
  if (timerWord) {
    engine::Log::Info("Очищаем спрайты для букв");
    SetBasicSprite();
    timerWord.reset();
    engine::PlayerPrefs::SetString(WORD_TIMER_SAVE, "");
  }
  // A countdown of the board that goes ends with it, neither won nor lost.
  if (isTimerActive) HideTimer();
  if (TimerWordTimer* label = timerObject.get()) engine::Destroy(label->gameObject());
  timerObject = {};
  gameState = GameState::none;
}

void TimerWordController::OnStart() {
  // Read at every level start rather than once a scene: remote settings that arrive after the scene
  // was made (a slow first start) apply from the next level on. Off, nothing is chosen or shown.
  if (TimerWordSettings::GetSettings().off) {
    engine::Log::Info("Слово-таймер выключено настройками");
    return;
  }
  const int generation = generation_;
  engine::Tween::DelayedCall(1, [self = engine::MakeRef(this), generation] {
    if (self && self->generation_ == generation) self->ChooseTimerWord(generation);
  }).BindTo(this);
}

void TimerWordController::ChooseTimerWord(int /*generation*/) {
  CrossController* cross = Cross();
  if (!cross) return;
  const TimerWordSettings settings = TimerWordSettings::GetSettings();
  const int levelId = cross->GetCurrentLevel();
  if (levelId < settings.minLevel) {
    engine::Log::Info(
        engine::Format("Слово-таймер: текущий уровень ниже минимального ({0})", settings.minLevel));
    return;
  }

  gameState = GameState::none;
  const WordTimerSave save = ReadSave();
  if (save.levelId == levelId) {
    if (save.gameState == static_cast<int>(GameState::playerWon)) {
      engine::Log::Info("TimerWord уже выиграна");
      timerWord = save.word;
      gameState = GameState::playerWon;
      SetCustomSprite(*timerWord);
    } else {
      engine::Log::Info("TimerWord уже проиграна");
      timerWord.reset();
    }
    return;
  }

  PlayerWordsData& record = cross->GetWordsData();
  if (record.timerWord.empty()) {
    // Drawn from the words still to find (every one equally likely): a word already found on a board
    // entered again could never be found in time.
    const std::vector<Word>& pool = cross->GetPlacedWords();
    if (pool.empty()) return;
    record.timerWord = pool[engine::Random::Range(0, static_cast<int>(pool.size()))].text;
    record.timerAmount = settings.mainTime;
  }
  // A record naming a word without seconds of its own counts down from mainTime, not from 0.
  record.timerAmount = settings.CountdownSeconds(record.timerAmount);
  timerAmount_ = record.timerAmount;

  if (ITimerManager* timers = TimerManager::Find()) timers->RemoveTimer(WORD_TIMER);
  engine::Log::Info(engine::Format("timerWord:{0}, timerAmount:{1}", record.timerWord, record.timerAmount));

  // The board's words stand at board coordinates (the record's are moved to the board's corner).
  const std::string wanted = Upper(record.timerWord);
  auto named = [&](const Word& w) { return Upper(w.text) == wanted; };
  const std::vector<Word>& remaining = cross->GetPlacedWords();
  auto it = std::find_if(remaining.begin(), remaining.end(), named);
  if (it == remaining.end()) {
    const std::vector<Word>& found = cross->GetBoard().FoundWords();
    if (std::any_of(found.begin(), found.end(), named)) {
      engine::Log::Warning("Слово-таймер уже найдено на этой доске: " + record.timerWord);
    } else {
      engine::Log::Warning("Слова-таймера не существует.");
    }
    return;
  }
  timerWord = *it;

  std::vector<engine::GameObject*> cells = WordCells(*timerWord);
  if (!cells.empty() && !timerTemplate.empty()) {
    if (engine::GameObject* label = engine::Resources::Instantiate(timerTemplate, cells.front())) {
      label->SetAsLastSibling();  // the cell's first child stays its letter
      label->transform().SetLocalScale({0, 0, 0});
      if (timerWord->wordPosition.direction == Direction::horizontal) {
        engine::Vector2 at = label->transform().anchoredPosition();
        label->transform().SetAnchoredPosition({-16, at.y});
      }
      timerObject = label->GetComponent<TimerWordTimer>();
      if (TimerWordTimer* timer = timerObject.get()) timer->UpdateTimerText(FormatLeft(timerAmount_));
    }
  }

  wordFound_ = cross->OnWordFound.Subscribe(this, [this](const std::string& text) { OnWordFound(text); });
  ShowTimer();
  StoreRecord();
}

void TimerWordController::ShowTimer() {
  if (ITimerManager* timers = TimerManager::Find()) timers->AddTickerListener(this);
  engine::Tween::DelayedCall(0.5, [] {
    if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::openRandomLetter);
  }).BindTo(this);
  if (TimerWordTimer* label = timerObject.get()) {
    engine::Tween::Scale(label->gameObject(), 1, 0.5)
        .SetEase(engine::Ease::outBack)
        .SetDelay(2)
        .BindTo(label->gameObject());
  }
  const int generation = generation_;
  engine::Tween::DelayedCall(1, [self = engine::MakeRef(this), generation] {
    TimerWordController* c = self.get();
    // Won, lost or replaced within the second: nothing to start.
    if (!c || c->generation_ != generation || !c->timerWord || c->gameState != GameState::none ||
        !c->wordFound_)
      return;
    if (ITimerManager* timers = TimerManager::Find()) {
      timers->CreateTimerOrUpdateExists(WORD_TIMER, c->timerAmount_);
      // Registered again: the removal of an earlier "WordTimer" took it off the ticker.
      timers->AddTickerListener(c);
    }
    c->isTimerActive = true;
    if (GridWordsEffects* effects = GridWordsEffects::instance())
      effects->WordBubblesAnimation(*c->timerWord, 1);
    c->SetCustomSprite(*c->timerWord);
    c->StoreRecord();
  }).BindTo(this);
}

void TimerWordController::HideTimer() {
  if (ITimerManager* timers = TimerManager::Find()) timers->RemoveTimer(WORD_TIMER);
  wordFound_.reset();
  isTimerActive = false;
  if (TimerWordTimer* label = timerObject.get()) {
    engine::Tweens().Kill(label->gameObject());
    engine::Ref<engine::GameObject> object(label->gameObject());
    engine::Tween::Scale(label->gameObject(), 0, 0.5)
        .SetEase(engine::Ease::inBack)
        .BindTo(label->gameObject())
        .OnComplete([object] {
          if (engine::GameObject* o = object.get()) o->SetActive(false);
        });
  }
}

void TimerWordController::OnWinPanel() {
  // The level is complete: the countdown goes without a win or a loss; a won word keeps its mark.
  if (isTimerActive || wordFound_) HideTimer();
}

// ---- the countdown ----

void TimerWordController::UpdateListener() {
  ITimerManager* timers = TimerManager::Find();
  Timer* timer = timers ? timers->GetTimerOrNull(WORD_TIMER) : nullptr;
  if (!timer) return;
  const double left = timer->duration - (TimeService::Now() - timer->startTime);
  if (TimerWordTimer* label = timerObject.get()) label->UpdateTimerText(FormatLeft(left));
  if (left > 0) return;
  // The word may be found already with its letters still flying to the board: that is in time.
  if (timerWord && FoundOnBoard(*timerWord)) {
    Win();
  } else {
    Lose();
  }
}

void TimerWordController::RemoveListener(const std::string& id) {
  if (id != WORD_TIMER) return;
  if (ITimerManager* timers = TimerManager::Find()) timers->RemoveTickerListener(this);
}

std::optional<double> TimerWordController::LeftTime() const {
  ITimerManager* timers = TimerManager::Find();
  Timer* timer = timers ? timers->GetTimerOrNull(WORD_TIMER) : nullptr;
  if (!timer || !isTimerActive) return std::nullopt;
  return std::max(0.0, timer->duration - (TimeService::Now() - timer->startTime));
}

void TimerWordController::OnWordFound(const std::string& text) {
  if (!timerWord || gameState != GameState::none) return;
  if (Upper(text) != Upper(timerWord->text)) return;
  Win();
}

void TimerWordController::Lose() {
  engine::Log::Info("Ты проиграл TimerWord!");
  gameState = GameState::playerLose;
  StoreRecord();
  HideTimer();
  engine::Log::Info("WordTimer is removed");
  SetBasicSprite();
}

void TimerWordController::Win() {
  if (!timerWord || gameState != GameState::none) return;
  engine::Log::Info("Ты выиграл TimerWord!");
  gameState = GameState::playerWon;
  const std::vector<engine::GameObject*> cells = WordCells(*timerWord);
  const int coins = static_cast<int>(CrossBoard::WordCells(*timerWord).size());
  {
    // The coins and the outcome are one write the moment the word counts; the flight only shows them
    // arriving, so a stop or a scene change loses nothing.
    engine::PrefsBatch batch;
    if (IWallet* wallet = GameManager::Instance().Wallet())
      wallet->AddWalletItem(WalletItem::Coins, coins, /*silent=*/true);
    StoreRecord();
  }
  engine::Log::Info(engine::Format("Слово-таймер {0}: монет {1}", timerWord->text, coins));
  HideTimer();
  SetCustomSprite(*timerWord);
  for (size_t i = 0; i < cells.size(); ++i) {
    engine::Ref<engine::GameObject> cell(cells[i]);
    engine::Tween::DelayedCall(kCoinStep * static_cast<double>(i), [self = engine::MakeRef(this), cell] {
      if (TimerWordController* c = self.get()) c->FlyCoin(cell.get());
    }).BindTo(this);
  }
}

void TimerWordController::FlyCoin(engine::GameObject* cell) {
  if (coinFlyTemplate.empty()) {
    // No flight to show it: the counters show the balance at once.
    if (IWallet* wallet = GameManager::Instance().Wallet()) wallet->AddWalletItem(WalletItem::Coins, 0);
    return;
  }
  engine::GameObject* parent = coinFlyParent.get();
  if (!parent) parent = cell;
  if (!parent) return;
  engine::GameObject* copy = engine::Resources::Instantiate(coinFlyTemplate, parent);
  FlyingPlayer* player = copy ? copy->GetComponent<FlyingPlayer>() : nullptr;
  if (!player) {
    engine::Log::Error("Монета слова-таймера: в шаблоне нет FlyingPlayer");
    if (copy) engine::Destroy(copy);
    return;
  }
  // From the cell, over the board.
  if (cell) copy->transform().SetPosition(cell->transform().position());
  if (!coinAdder) {
    if (auto* counter = FindInActiveScene<IntWalletListener>()) coinAdder = counter->gameObject();
  }
  if (player->flyingAnimators.size() >= 2) {
    if (engine::GameObject* second = player->flyingAnimators[1].animatorObject.get()) {
      if (auto* fly = second->GetComponent<FlyToTransform>()) fly->target = coinAdder;
      if (auto* fly = second->GetComponent<Fly>()) {
        engine::Ref<engine::GameObject> copyRef(copy);
        auto credited = std::make_shared<bool>(false);
        fly->onElementComplete.Add(fly, [copyRef, credited] {
          if (*credited) return;
          *credited = true;
          // Credited when the word was found: the landing coin shows the balance.
          if (IWallet* wallet = GameManager::Instance().Wallet()) wallet->AddWalletItem(WalletItem::Coins, 0);
          if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::coinDrop);
          if (engine::GameObject* c = copyRef.get()) engine::Destroy(c);
        });
      }
    }
  }
  engine::Ref<engine::GameObject> copyRef(copy);
  player->OnComplete = [copyRef] {
    if (engine::GameObject* c = copyRef.get()) engine::Destroy(c);
  };
  copy->SetActive(true);
  player->Play();
}

void TimerWordController::InvokeCoins(int coins) {
  auto* adder = FindInActiveScene<CoinAdder>();
  if (!adder) return;
  adder->Setup(coins, coins);
  adder->OnFinalStep.Add(adder, [adder] { adder->UpdateWallet(); });
}

// ---- the cells ----

std::vector<engine::GameObject*> TimerWordController::WordCells(const Word& word) const {
  std::vector<engine::GameObject*> cells;
  const CrossController* cross = Cross();
  if (!cross) return cells;
  for (Coords at : CrossBoard::WordCells(word))
    if (engine::GameObject* cell = cross->GetGridCell(at.x, at.y)) cells.push_back(cell);
  return cells;
}

bool TimerWordController::FoundOnBoard(const Word& word) const {
  const CrossController* cross = Cross();
  if (!cross) return false;
  const std::string wanted = Upper(word.text);
  const std::vector<Word>& found = cross->GetBoard().FoundWords();
  return std::any_of(found.begin(), found.end(), [&](const Word& w) { return Upper(w.text) == wanted; });
}

void TimerWordController::SetCustomSprite(const Word& word) {
  SetBasicSprite();
  for (engine::GameObject* cell : WordCells(word)) {
    Letter* letter = CrossController::CellLetter(cell);
    engine::Image* tile = letter ? letter->tile.get() : nullptr;
    if (!tile) continue;  // a cell without its letter's image is skipped
    tile->sprite = customLetterSprite;
    if (letter->state == LetterState::close) tile->color = kMarkedClosedTile;
    marked_.emplace_back(letter);
  }
}

void TimerWordController::SetBasicSprite() {
  for (const engine::Ref<Letter>& ref : marked_) {
    Letter* letter = ref.get();
    engine::Image* tile = letter ? letter->tile.get() : nullptr;
    if (!tile) continue;
    tile->sprite = basicLetterSprite;
    letter->UpdateState(letter->state);  // its own colour again
  }
  marked_.clear();
}

std::vector<Letter*> TimerWordController::MarkedLetters() const {
  std::vector<Letter*> letters;
  for (const engine::Ref<Letter>& ref : marked_) {
    Letter* letter = ref.get();
    engine::Image* tile = letter ? letter->tile.get() : nullptr;
    if (tile && tile->sprite == customLetterSprite) letters.push_back(letter);
  }
  return letters;
}

}  // namespace tg
