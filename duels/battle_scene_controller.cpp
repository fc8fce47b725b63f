/*
 * Runs a timed word round on one battle word, from filling the letter wheel to paying out the bet.
 * BattleSceneController is the hub: StartBattle or Rematch sets the word, opens input and raises
 * OnStartBattle, on which the timer starts counting and the result pictures are cleared. Swiped
 * words go through CheckWord and come out as OnPlayerFoundWord, which the points add up. At zero
 * the timer calls SetEndOfTimer, which closes input and raises a finish event; in a live round the
 * points then decide, and OnBattleResult pays out and may show the rematch button. The parts meet
 * only through the scene's fields and events, so they must have subscribed before a round starts.
 */
#include "duels/battle_scene_controller.h"

#include <algorithm>
#include <cmath>

#include "core/analytics_controller.h"
#include "core/battle_settings.h"
#include "core/game_manager.h"
#include "core/i_game_objects.h"
#include "core/proxy.h"
#include "core/wallet.h"
#include "crossword/additional_words.h"
#include "crossword/dictionary_manager.h"
#include "crossword/input_letters.h"
#include "crossword/letter.h"
#include "crossword/player_input.h"
#include "crossword/temp_flags.h"
#include "duels/battle_backend.h"
#include "duels/battle_controller.h"
#include "duels/battle_widgets.h"
#include "duels/get_random_word_from_list.h"
#include "duels/lobby_listener.h"
#include "duels/rival_sim.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "engine/tween/tween.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "ui/pool.h"
#include "ui/sound_manager.h"

namespace tg {

namespace {

void PlayEffect(Sounds sound, float delay = 0) {
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(sound, delay);
}

// Null while there is no game manager; callers test it and then skip the coin step.
IWallet* PlayerWallet() {
  GameManager* hub = GameManager::Find();
  return hub ? hub->Wallet() : nullptr;
}

std::string RivalType(bool imitation) {
  return imitation ? "bot" : "human";
}

// One of the two sources is enough: the additional words or the dictionary. Without a dictionary
// only the additional words count. The player's swipes and a live rival's words are both judged
// here, so the two sides play by the same rule.
bool IsWord(const std::string& word) {
  GameManager* hub = GameManager::Find();
  IGameObjects* objects = hub ? hub->GameObjects() : nullptr;
  const DictionaryManager* dictionary = objects ? objects->DictionaryManager() : nullptr;
  return AdditionalWords::GetSettings().CheckWord(word) || (dictionary && dictionary->CheckWordExist(word));
}

void SetLabel(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}

// Counts code points, not bytes: a Cyrillic letter takes two bytes in UTF-8, so "ПЕРСИК" is 12
// bytes but 6 letters.
int Letters(const std::string& word) {
  return static_cast<int>(engine::Utf8ToU32(word).size());
}

}  // namespace

// ---- BattleSceneController ----

void BattleSceneController::Awake() {
  // Each handler captures this, so the subscriptions are kept as members and dropped in OnDestroy.
  if (PlayerInput* input = playerInput.get()) {
    dragLetter_ =
        input->onDragLetter.Subscribe(this, [this](const std::string& l) { SetLetterToWordGrid(l); });
    inputWord_ = input->onInputWord.Subscribe(this, [this](const std::string& w) { CheckWord(w, false); });
    // Takes back the newest tile. This relies on SetLetterToWordGrid placing each tile as the last
    // child, so the row's order is the order of typing.
    stepBack_ = input->onRemoveLastLetter.Subscribe(this, [this] {
      engine::GameObject* row = wordGrid.get();
      if (!row || row->childCount() == 0) return;
      if (auto* pooled = row->GetChild(row->childCount() - 1)->GetComponent<PoolObject>()) pooled->GoToPool();
    });
  }
}

void BattleSceneController::OnDestroy() {
  dragLetter_.reset();
  inputWord_.reset();
  stepBack_.reset();
  roomStates_.reset();
}

// Opens a round. The word passed in is used for a live rival; against the computer it is replaced
// by a random one when the word source is set.
void BattleSceneController::StartBattle(std::string word, bool imitationRound) {
  BattleController* match = battleController.get();
  if (match) match->battleState = BattleController::BattleState::match;
  imitation = imitationRound;
  TempFlags::wordWriting() = false;
  if (imitation) {
    if (GetRandomWordFromList* source = getRandomWordFromList.get()) word = source->GetRandom();
  } else if (LobbyListener* lobby = LobbyListener::Instance()) {
    lobby->StopListenToLobby();
  }
  // Upper case is the common form: found words and the letter check of a rival's word are compared
  // in it as well.
  word = engine::ToUpperUtf8(word);
  if (word.empty()) word = battleWord;  // no list: the word of the last round
  battleWord = word;
  engine::Log::Info("Битва: слово " + battleWord + (imitation ? ", соперник краб" : ", живой соперник"));
  if (WaitingForRivalPanel* panel = waitingPanel.get()) panel->Turn(false);
  FillPlayerWordsPlayerText();
  ClearWordGrid(wordGrid.get());
  FillWheel(battleWord);
  PlayEffect(Sounds::level_start);
  LogGameEvent(AnalyticsEventName::battleStart,
               AnalyticsData{{ToString(AnalyticsDataName::battleRivalType), RivalType(imitation)}});
  // Input opens before the event, so a listener that asks RoundRunning already gets true. The
  // countdown itself is created by BattleTimer inside this event; until then GetBattleTimer does
  // not speak for the new round.
  running_ = true;
  OnStartBattle.Invoke(battleWord);
  ListenToRoomStates();
}

// Ties the state messages to the current live room. With no live room the old subscription is
// dropped, so a round without one shows no messages from an earlier room.
void BattleSceneController::ListenToRoomStates() {
  BattleController* match = battleController.get();
  BattleController::GameInfo* room = match ? match->LiveRoom() : nullptr;
  if (!room) {
    roomStates_.reset();
    return;
  }
  roomStates_ = room->OnPlayerStateUpdate.Subscribe(
      this, [this](const std::string& id, const std::string& state) { OnPlayerStateUpdate(id, state); });
}

void BattleSceneController::FillWheel(const std::string& word) {
  if (InputLetters* wheel = inputLetters.get()) {
    wheel->Fill(word, true, true);
    wheel->TurnLetters(true);
  }
}

// Restarts in the same scene: takes the bet, undoes what the time-out and the last result left
// behind, then opens the round much as StartBattle does. The cleaning has to come before
// OnStartBattle, because from then on new words are counted.
void BattleSceneController::Rematch(std::string word) {
  BattleController* match = battleController.get();
  if (match) match->battleState = BattleController::BattleState::match;
  const BattleSettings& settings = BattleSettings::GetSettings();
  // Offered only while the coins are there.
  if (IWallet* wallet = PlayerWallet()) wallet->TryToSpendWalletItem(WalletItem::Coins, settings.battleBet);
  // Without this a word found in the last round would be refused as a duplicate in this one.
  foundExistWords.clear();
  if (engine::GameObject* block = rivalTextBlock.get()) block->SetActive(true);
  // The time-out hid the typed word's strip with the rival's words.
  if (engine::GameObject* strip = inputWordStrip.get()) strip->SetActive(true);
  // Also lifts the freeze set at the time-out; otherwise the new round's words would not be
  // counted.
  if (BattlePoints* points = battlePoins.get()) points->Reset();
  if (PlayerStateMessage* m = playerStateMessage.get()) m->Hide();
  if (PlayerStateMessage* m = rivalStateMessage.get()) m->Hide();
  // The room outlives the round, so its word, player states and word lists are brought to the new
  // round here. OfferRematch later reads room->word as the current word.
  if (BattleController::GameInfo* room = match ? match->LiveRoom() : nullptr) {
    room->word = engine::ToUpperUtf8(word);
    room->playersState.clear();
    for (BattlePlayer& player : room->playerInfoList) player.words.clear();
  }
  TempFlags::wordWriting() = false;
  battleWord = engine::ToUpperUtf8(word);
  if (battleWord.empty()) battleWord = "ПЕРСИК";
  engine::Log::Info("Битва: слово " + battleWord + ", реванш");
  FillPlayerWordsPlayerText();
  ClearWordGrid(wordGrid.get());
  FillWheel(battleWord);
  PlayEffect(Sounds::level_start);
  running_ = true;
  OnStartBattle.Invoke(battleWord);
}

// Judges a finished swipe in this order: time, repeat, dictionary. Late and repeated words share
// one sound, an unknown word makes none, and only an accepted word is stored and announced. The
// typed row is cleared whatever the verdict.
void BattleSceneController::CheckWord(const std::string& word, bool /*lastCheck*/) {
  const float left = GetBattleTimer();
  // The limit is inclusive: a word is late once the time left equals stopNewWordTime. A missing
  // timer reads as 0 seconds left.
  const bool tooLate = !running_ || left <= BattleSettings::GetSettings().stopNewWordTime;
  const std::string upper = engine::ToUpperUtf8(word);
  if (tooLate || std::find(foundExistWords.begin(), foundExistWords.end(), upper) != foundExistWords.end()) {
    PlayEffect(Sounds::alreadyFound);
  } else if (IsWord(word)) {
    PlayEffect(Sounds::battleOnWordFound);
    engine::Log::Info("Битва: наше слово " + upper);
    foundExistWords.push_back(upper);
    FillPlayerWordsPlayerText();
    OnPlayerFoundWord.Invoke(upper);
  }
  SetInputEnd();
}

// Works on a copy of the battle word's letters and strikes out one for each letter used, so a
// letter can be used only as often as it occurs. With "ПЕРСИК", "СИР" passes this step, while
// "ПЕРЕ" fails at the second Е because the only one is already gone.
bool BattleSceneController::AcceptsRivalWord(const std::string& word) const {
  if (!running_) return false;
  const std::string upper = engine::ToUpperUtf8(word);
  // Decoded to code points so that find and erase handle whole letters; on UTF-8 bytes they could
  // match half of one letter with half of another.
  std::u32string pool = engine::Utf8ToU32(battleWord);
  const std::u32string letters = engine::Utf8ToU32(upper);
  if (letters.empty()) return false;
  for (char32_t c : letters) {
    auto at = std::find(pool.begin(), pool.end(), c);
    if (at == pool.end()) return false;
    pool.erase(at);
  }
  // Repeats are looked up in the rival's own list, so both sides may score the same word.
  if (const RivalSim* rival = rivalSim.get())
    if (std::find(rival->foundExistWords.begin(), rival->foundExistWords.end(), upper) !=
        rival->foundExistWords.end())
      return false;
  // The dictionary comes last, after the cheaper checks have thrown out what cannot count.
  return IsWord(upper);
}

// The way in for words from the room: a refused word is only logged, an accepted one goes on to
// RivalSim in upper case, the form the repeat check compares.
void BattleSceneController::OnLiveRivalWord(const std::string& word) {
  if (!AcceptsRivalWord(word)) {
    engine::Log::Warning("Битва: слово соперника не принято: " + word);
    return;
  }
  const std::string upper = engine::ToUpperUtf8(word);
  engine::Log::Info("Битва: слово соперника " + upper);
  if (RivalSim* rival = rivalSim.get()) rival->OnWordFound(upper);
}

void BattleSceneController::SetLetterToWordGrid(const std::string& letter) {
  engine::GameObject* row = wordGrid.get();
  if (!row) return;
  PoolObject* pooled = Pool::instance().GetPoolObj(kCrossLetterPoolId, {0, 0, 0});
  Letter* tile = pooled ? pooled->GetComponent<Letter>() : nullptr;
  if (!tile) return;
  // The tile comes from the pool and may have shown another letter before, so letter and state are
  // set anew each time.
  tile->SetLetter(letter, LetterState::open, {0, 0});
  pooled->gameObject()->SetParent(row, false);
  // Keeps the row in typing order, which the step back relies on. The fit to the cell follows once
  // the tile has its new parent.
  pooled->gameObject()->SetAsLastSibling();
  tile->FitToCell();
}

void BattleSceneController::ClearWordGrid(engine::GameObject* grid) {
  if (!grid) return;
  // Walks a copy, since detaching a child changes the grid's own list during the loop.
  std::vector<engine::GameObject*> children = grid->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (auto* pooled = (*it)->GetComponent<PoolObject>()) {
      // Pooled tiles go back for reuse. Other children are detached before being destroyed, so the
      // row stops counting them at once, whenever the destroy takes effect.
      pooled->GoToPool();
    } else {
      (*it)->SetParent(nullptr, false);
      engine::Destroy(*it);
    }
  }
}

void BattleSceneController::SetInputEnd() {
  ClearWordGrid(wordGrid.get());
  TempFlags::wordWriting() = false;
}

// Called by BattleTimer at zero. Closing the round comes first, so a word that arrives while the
// finish listeners run is already refused by CheckWord and AcceptsRivalWord.
void BattleSceneController::SetEndOfTimer() {
  running_ = false;
  ClearWordGrid(wordGrid.get());
  if (PlayerInput* input = playerInput.get()) input->Reset();
  if (InputLetters* wheel = inputLetters.get()) wheel->TurnLetters(false);
  // Two separate events, one for each kind of round. BattlePoints listens to OnFinishTimer, the
  // one for a live rival.
  if (imitation)
    OnFinishTimerImitation.Invoke();
  else
    OnFinishTimer.Invoke();
  if (engine::GameObject* block = rivalTextBlock.get()) block->SetActive(false);
  if (engine::GameObject* strip = inputWordStrip.get()) strip->SetActive(false);
}

// Seconds left, or 0 when there is no timer.
float BattleSceneController::GetBattleTimer() const {
  const BattleTimer* timer = battleTimer.get();
  return timer ? timer->GetTimerValue() : 0;
}

void BattleSceneController::FillPlayerWordsPlayerText() {
  std::string text;
  for (const std::string& w : foundExistWords) text += (text.empty() ? "" : ", ") + w;
  SetLabel(playerWordsPanelText, text);
}

// Against the computer there is normally no room, so only the coins matter; in a live room both
// players must also still be there. BattleResult calls this after paying out, so winnings count:
// with a bet of 100 and an empty wallet, a win (200) or a draw (100) brings the button, a loss
// does not.
void BattleSceneController::ShowRematchButton() {
  BattleController* match = battleController.get();
  const BattleController::GameInfo* room = match ? match->LiveRoom() : nullptr;
  IWallet* wallet = PlayerWallet();
  const bool coins =
      wallet && wallet->GetWalletItem(WalletItem::Coins) >= BattleSettings::GetSettings().battleBet;
  if ((room && room->SomeoneLeft()) || !coins) return;
  ShowEffect(rematchButton.get());
}

void BattleSceneController::RematchButton() {
  LogGameEvent(AnalyticsEventName::playerPressRematchButton);
  // Hidden at once, so one showing of the button gives one press.
  if (engine::GameObject* button = rematchButton.get()) button->SetActive(false);
  // The computer needs no consent, so the round restarts right away. A live rival has to be asked
  // first, and only while nobody has left.
  if (imitation) {
    GetRandomWordFromList* source = getRandomWordFromList.get();
    Rematch(source ? source->GetRandom() : battleWord);
    return;
  }
  BattleController* match = battleController.get();
  const BattleController::GameInfo* room = match ? match->LiveRoom() : nullptr;
  if (room && !room->SomeoneLeft()) OfferRematch();
}

// Only sends the offer; the round does not restart here, and the reply has no handler.
void BattleSceneController::OfferRematch() {
  engine::Log::Info("OfferRematch");
  BattleController* match = battleController.get();
  const BattleController::GameInfo* room = match ? match->LiveRoom() : nullptr;
  if (!room) return;
  // The server refuses the current word as a rematch's, and a short list may draw it again.
  const std::string current = engine::ToUpperUtf8(room->word);
  std::string word = match->GetNewBattleWord();
  // At most nine draws in all, the first and eight more. The bound keeps a list holding nothing
  // but the current word from looping forever; in that case the repeated word is sent.
  for (int tries = 0; tries < 8 && word == current; ++tries) word = match->GetNewBattleWord();
  engine::Json data = {{"playerId", match->playerId}, {"matchId", room->gameId}, {"word", word}};
  BattleBackend::Call("playerReadyForRematch", data, true, {});
}

// A wheel on this same object goes first; the scene's wheel is the fallback.
void BattleSceneController::ShuffleButton() {
  PlayEffect(Sounds::shuffleWords);
  if (InputLetters* wheel = GetComponent<InputLetters>())
    wheel->Shuffle();
  else if (InputLetters* scene = inputLetters.get())
    scene->Shuffle();
}

// An id other than our own counts as the rival's, and so does every id while there is no match
// controller.
void BattleSceneController::OnPlayerStateUpdate(const std::string& id, const std::string& state) {
  BattleController* match = battleController.get();
  PlayerStateMessage* message =
      match && id == match->playerId ? playerStateMessage.get() : rivalStateMessage.get();
  if (!message) return;
  message->SetMessageText(state);
  message->Show();
}

void BattleSceneController::UpdatePlayerTitle(const BattlePlayerInfo& info) {
  // The name is escaped because the label reads rich text: markup inside a name would otherwise
  // change how the title looks. The result reads like "Crab (1400)".
  SetLabel(playerTitle, engine::Format("{0} ({1})", engine::EscapeRichText(info.username), info.rating));
}

void BattleSceneController::ShowEffect(engine::GameObject* object) {
  if (!object) return;
  // Shrunk to zero before it is switched on, so it never appears at full size ahead of the elastic
  // growth.
  object->transform().SetLocalScale(engine::Vector3::zero());
  object->SetActive(true);
  engine::Tween::Scale(object, 1, 0.5).SetEase(engine::Ease::outElastic).BindTo(object);
}

// ---- BattleTimer ----

void BattleTimer::Awake() {
  // The settings win over the value held in the field.
  timeInSec = BattleSettings::GetSettings().roundTimeInSec;
}

void BattleTimer::Start() {
  UpdateTimer(BattleSettings::GetSettings().roundTimeInSec);
  if (BattleSceneController* scene = battleSceneController.get())
    start_ = scene->OnStartBattle.Subscribe(this, [this](const std::string& w) { OnStartBattle(w); });
}

// A disabled timer gets no more ticks, but it keeps its start subscription, which goes only in
// OnDestroy.
void BattleTimer::OnDisable() {
  Leave();
}

void BattleTimer::OnDestroy() {
  Leave();
  start_.reset();
}

void BattleTimer::Leave() {
  // The flag makes repeated calls harmless: the end of a round, OnDisable and OnDestroy can each
  // come here, in any order.
  if (!listening_) return;
  listening_ = false;
  if (ITimerManager* timers = TimerManager::Find()) timers->RemoveTickerListener(this);
}

float BattleTimer::GetTimerValue() const {
  ITimerManager* timers = TimerManager::Find();
  Timer* timer = timers ? timers->GetTimerOrNull(BATTLE_TIMER) : nullptr;
  return timer ? static_cast<float>(timer->GetLeftTime()) : 0.f;
}

void BattleTimer::UpdateTimer(int newTimerValue) {
  if (engine::Text* t = timerText.get()) t->SetText(std::to_string(newTimerValue));
}

void BattleTimer::OnStartBattle(const std::string&) {
  ITimerManager* timers = TimerManager::Find();
  if (!timers) return;
  // The timer is found by name, so a rematch sets the same one to the full time again and does not
  // add a second.
  timers->CreateTimerOrUpdateExists(BATTLE_TIMER, timeInSec);
  listening_ = true;
  timers->AddTickerListener(this);
}

void BattleTimer::UpdateListener() {
  ITimerManager* timers = TimerManager::Find();
  Timer* timer = timers ? timers->GetTimerOrNull(BATTLE_TIMER) : nullptr;
  // If the timer was removed elsewhere, ticking stops but the round is not ended: SetEndOfTimer is
  // reached only through a countdown that ran out.
  if (!timer) {
    Leave();
    return;
  }
  // Rounded down, so 12.7 shows as 12 and the round ends as soon as less than one second is left:
  // 0.9 gives 0.
  const int left = static_cast<int>(std::floor(std::max(0.0, timer->GetLeftTime())));
  UpdateTimer(left);
  if (left > 0) return;
  // The timer and the listener go before the scene is told, so listeners of the finish events find
  // no running countdown, and a round started from one of them would not lose its new timer to
  // this cleanup.
  timers->RemoveTimer(BATTLE_TIMER);
  Leave();
  if (BattleSceneController* scene = battleSceneController.get()) scene->SetEndOfTimer();
}

// ---- BattlePoints ----

void BattlePoints::Awake() {
  BattleSceneController* scene = battleSceneController.get();
  if (!scene) return;
  player_ = scene->OnPlayerFoundWord.Subscribe(this, [this](const std::string& w) { OnPlayerFoundWord(w); });
  rival_ = scene->OnRivalFoundWord.Subscribe(this, [this](const std::string& w) { OnRivalFoundWord(w); });
  finish_ = scene->OnFinishTimer.Subscribe(this, [this] { OnFinishTimer(); });
}

void BattlePoints::OnDestroy() {
  player_.reset();
  rival_.reset();
  finish_.reset();
}

// One point a letter: "ПЕРСИК" and "СИР" give 6 + 3 = 9.
int BattlePoints::GetPoints(const std::vector<std::string>& words) {
  int sum = 0;
  for (const std::string& w : words) sum += Letters(w);
  return sum;
}

// Equal totals are a draw, 0 to 0 included.
BattleResultType BattlePoints::Decide(int playerPoints, int rivalPoints) {
  if (playerPoints > rivalPoints) return BattleResultType::playerWin;
  if (rivalPoints > playerPoints) return BattleResultType::rivalWin;
  return BattleResultType::draw;
}

void BattlePoints::UpdatePointText(const engine::Ref<engine::Text>& text, int points) {
  SetLabel(text, std::to_string(points));
}

// Needed before a new round in the same scene, since nothing else here lifts the freeze or empties
// the lists.
void BattlePoints::Reset() {
  frozen_ = false;
  playerWords.clear();
  rivalWords.clear();
  UpdatePointText(playerPointsText, 0);
  UpdatePointText(rivalPointsText, 0);
}

void BattlePoints::OnPlayerFoundWord(const std::string& word) {
  if (frozen_) return;
  playerWords.push_back(word);
  // The total is counted again from the whole list, so the label cannot drift from the stored
  // words.
  UpdatePointText(playerPointsText, GetPoints(playerWords));
}

void BattlePoints::OnRivalFoundWord(const std::string& word) {
  if (frozen_) return;
  rivalWords.push_back(word);
  UpdatePointText(rivalPointsText, GetPoints(rivalWords));
}

void BattlePoints::OnFinishTimer() {
  // What the time-out saw stands: nothing that arrives later changes the result.
  frozen_ = true;
  // Taken now and carried into the callback as the fallback, in case the backend gives no usable
  // result.
  const int a = GetPoints(playerWords), b = GetPoints(rivalWords);
  BattleSceneController* scene = battleSceneController.get();
  BattleController* match = scene ? scene->battleController.get() : nullptr;
  // Nothing to ask the backend without a live room, so the local totals decide at once.
  if (!scene || scene->imitation || !match || !match->LiveRoom()) {
    Finish(a, b);
    return;
  }
  // Both clients show the result the backend fixed for the room; without it, what this one saw.
  engine::Ref<BattlePoints> self(this);
  const std::string me = match->playerId;
  match->GetBattleResult(
      [self, a, b, me](const std::optional<BattleController::BattleResultResponce>& result) {
        BattlePoints* points = self.get();
        if (!points) return;
        // Empty when there was no answer or when no points could be read from it for this player;
        // both cases fall back to the local totals.
        std::optional<std::pair<int, int>> fixed =
            result ? BattleController::PointsOf(*result, me) : std::nullopt;
        if (!fixed) {
          points->Finish(a, b);
          return;
        }
        // The labels may still show other totals than the backend's, so they are corrected before
        // the winner is announced.
        UpdatePointText(points->playerPointsText, fixed->first);
        UpdatePointText(points->rivalPointsText, fixed->second);
        points->Finish(fixed->first, fixed->second);
      });
}

void BattlePoints::Finish(int playerPoints, int rivalPoints) {
  if (BattleSceneController* scene = battleSceneController.get())
    scene->OnBattleResult.Invoke(Decide(playerPoints, rivalPoints));
}

// ---- BattleResult ----

void BattleResult::Awake() {
  // Both subscriptions need the scene; without it this component does nothing.
  BattleSceneController* scene = battleSceneController.get();
  if (!scene) return;
  start_ = scene->OnStartBattle.Subscribe(this, [this](const std::string& w) { OnStartBattle(w); });
  result_ = scene->OnBattleResult.Subscribe(this, [this](BattleResultType r) { OnBattleResult(r); });
}

void BattleResult::OnDestroy() {
  start_.reset();
  result_.reset();
}

// Clears the last round's pictures and prizes. It hangs on OnStartBattle, so a first round and a
// rematch both pass through it.
void BattleResult::OnStartBattle(const std::string&) {
  if (engine::GameObject* image = playerWonImage.get()) image->SetActive(false);
  if (engine::GameObject* image = rivalWonImage.get()) image->SetActive(false);
  if (BattlePrize* prize = playerPrize.get()) prize->Reset();
  if (BattlePrize* prize = rivalPrize.get()) prize->Reset();
}

// A win pays both stakes, a draw returns the player's own, a loss pays nothing and only shows the
// rival's prize. If a rematch took a bet of 100 from 500 coins, the 400 left become 600 on a win,
// 500 on a draw and stay 400 on a loss.
void BattleResult::OnBattleResult(BattleResultType result) {
  const int bet = BattleSettings::GetSettings().battleBet;
  IWallet* wallet = PlayerWallet();
  switch (result) {
    case BattleResultType::rivalWin:
      PlayEffect(Sounds::battleLose);
      if (engine::GameObject* image = rivalWonImage.get()) image->SetActive(true);
      if (BattlePrize* prize = rivalPrize.get()) prize->GivePrize(2 * bet, 1);
      break;
    case BattleResultType::playerWin:
      PlayEffect(Sounds::battleWin);
      if (engine::GameObject* image = playerWonImage.get()) image->SetActive(true);
      if (wallet) wallet->AddWalletItem(WalletItem::Coins, 2 * bet);
      if (BattlePrize* prize = playerPrize.get()) prize->GivePrize(2 * bet, 1);
      break;
    case BattleResultType::draw:
      PlayEffect(Sounds::gotFish);
      if (wallet) wallet->AddWalletItem(WalletItem::Coins, bet);
      if (BattlePrize* prize = rivalPrize.get()) prize->GivePrize(bet, 0.5f);
      if (BattlePrize* prize = playerPrize.get()) prize->GivePrize(bet, 1);
      break;
  }
  BattleSceneController* scene = battleSceneController.get();
  const bool imitation = scene && scene->imitation;
  // Only rounds against the computer move its level; live results leave it alone.
  if (imitation) SetCrabLevel(result);
  engine::Log::Info(std::string("Битва: итог ") + ToString(result));
  LogGameEvent(AnalyticsEventName::battleResults,
               AnalyticsData{{ToString(AnalyticsDataName::battleRivalType), RivalType(imitation)},
                             {ToString(AnalyticsDataName::battleResultType), std::string(ToString(result))}});
  // Must stay after the payout above, because the button depends on the coins now in the wallet.
  if (scene) scene->ShowRematchButton();
}

// The upper bound of Range is exclusive, which gives the steps of 1..2 and 1..4. A draw leaves the
// level as it is, apart from the limits: 11 minus 2 is 9 and comes back as 10, 98 plus 4 is 102
// and comes back as 100.
int BattleResult::NextCrabLevel(int level, BattleResultType result) {
  if (result == BattleResultType::rivalWin) level -= engine::Random::Range(1, 3);
  if (result == BattleResultType::playerWin) level += engine::Random::Range(1, 5);
  return std::clamp(level, 10, 100);
}

void BattleResult::SetCrabLevel(BattleResultType result) {
  BattleSceneController* scene = battleSceneController.get();
  // Starts from the level held by the scene, or from the stored one when there is no scene, and
  // saves the new level in the preferences under RivalSim's key.
  const int from = scene ? scene->currentCrabLevel : RivalSim::StoredCrabLevel();
  engine::PlayerPrefs::SetInt(RivalSim::kCrabLevelKey, NextCrabLevel(from, result));
}

}  // namespace tg
