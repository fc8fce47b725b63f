/*
 * Runs one timed word duel against a simulated rival or a real one in a backend room, with IsReal
 * choosing the path. StartGame picks the word and subscribes to both sides' words, Update counts
 * down to SetTimeOut, and Finish compares the points and books the result in league and counters.
 * ExitButton then closes through QuitAndReward, while Surrender ends the duel early. result_ keeps
 * the decided outcome, closing_ guards the wait for the room and the closing window, and
 * battleWord is the letter pool that an extra letter extends.
 */
#include "duels/crab_game_controller.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/analytics_controller.h"
#include "core/canvas_wins.h"
#include "core/crab_game_settings.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/hub_parts.h"
#include "core/i_game_objects.h"
#include "core/proxy.h"
#include "core/service_settings.h"
#include "core/stat_controller.h"
#include "core/temp_variables.h"
#include "core/time_service.h"
#include "core/wallet.h"
#include "crossword/additional_words.h"
#include "crossword/dictionary_manager.h"
#include "crossword/letter_circle.h"
#include "duels/duel_listener.h"
#include "duels/duel_proxy.h"
#include "duels/elo_rating.h"
#include "duels/get_random_word_from_list.h"
#include "duels/rival_anagram_gen.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "leagues/league_art.h"
#include "leagues/league_controller.h"
#include "ui/reward_items_window.h"
#include "ui/sound_manager.h"
#include "ui/waiting_panel.h"
#include "ui/win_storage.h"
#include "ui/window_motor.h"
#include "ui/windows_manager.h"

namespace tg {

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Tween;

void Play(Sounds sound) {
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(sound);
}

// Counts code points, not bytes: "КОТ" takes six bytes in UTF-8 but is three letters. Scores, the
// minimum length and the masked words depend on this.
int Letters(const std::string& word) {
  return static_cast<int>(engine::Utf8ToU32(word).size());
}

// A word is worth one point a letter, so "КОТ" and "ОКНО" give 3 + 4 = 7.
int SumLetters(const std::vector<std::string>& words) {
  int sum = 0;
  for (const std::string& w : words) sum += Letters(w);
  return sum;
}

// A missing hub, controller or item reads as 0, so events can be sent regardless.
int Stat(StatItemType type) {
  GameManager* hub = GameManager::Find();
  StatController* stats = hub ? hub->StatController() : nullptr;
  const StatItem* item = stats ? stats->GetStatItem(type, false) : nullptr;
  return item ? item->amount : 0;
}

void AddStat(StatItemType type, int amount) {
  GameManager* hub = GameManager::Find();
  if (StatController* stats = hub ? hub->StatController() : nullptr) stats->SetStatItem(amount, type, true);
}

// Every duel event carries data, if only the language.
void SendEvent(AnalyticsEventName name, AnalyticsData data = {}) {
  LogGameEvent(name, std::move(data));
}

GameStateTools* StateTools() {
  GameManager* hub = GameManager::Find();
  return hub ? hub->GameStateTools() : nullptr;
}

void SetCrabGameActive(bool on) {
  GameManager* hub = GameManager::Find();
  if (TempVariables* temp = hub ? hub->TempVariables() : nullptr) temp->crabGameActive = on;
}

GameLanguage Language() {
  GameManager* hub = GameManager::Find();
  // Without a hub the language falls back to Russian, which also picks the vowel table in
  // GetRandomLetter.
  return hub ? hub->GameLanguage() : GameLanguage::Russian;
}

bool DictionaryAccepts(const std::string& word) {
  // The additional words are asked first, so they count even when no dictionary can be reached;
  // other words are then refused.
  if (AdditionalWords::GetSettings().CheckWord(word)) return true;
  GameManager* hub = GameManager::Find();
  IGameObjects* objects = hub ? hub->GameObjects() : nullptr;
  DictionaryManager* dictionary = objects ? objects->DictionaryManager() : nullptr;
  return dictionary && dictionary->CheckWordExist(word);
}

// Every letter of word is one of the letters of pool, each letter of pool used at most once.
bool FromLetters(const std::string& word, const std::string& pool) {
  std::map<char32_t, int> left;
  for (char32_t c : engine::Utf8ToU32(engine::ToUpperUtf8(pool))) ++left[c];
  // From the pool "КОТ", "ТОК" passes, but "КОК" fails: the second "К" takes its count from 0 to
  // -1. A letter absent from the pool starts at 0 in the map and fails at its first use.
  for (char32_t c : engine::Utf8ToU32(engine::ToUpperUtf8(word)))
    if (--left[c] < 0) return false;
  return true;
}

std::optional<LeagueUser> PlayerUser() {
  LeagueController* leagues = LeagueController::Find();
  LeagueUserPtr player = leagues ? leagues->GetPlayer() : nullptr;
  if (!player) return std::nullopt;
  // Returns a copy, so callers hold the record as it was at this moment.
  return *player;
}

int PlayerPlace() {
  LeagueController* leagues = LeagueController::Find();
  // 0 means the place is unknown; ExitButton tests for it before comparing places.
  return leagues ? leagues->GetPlayerPosByGameId(kCoreTournament) : 0;
}

void ScaleTo(GameObject* go, float scale, double time, Ease ease, const engine::Object* owner) {
  if (go) Tween::Scale(go, scale, time).SetEase(ease).SetUpdate(true).BindTo(owner);
}

void SetText(const engine::Ref<engine::Text>& ref, const std::string& text) {
  if (engine::Text* t = ref.get()) t->SetText(text);
}

}  // namespace

void WinnerFrame::Turn(bool on) const {
  for (const auto& ref : objs)
    if (GameObject* go = ref.get()) go->SetActive(on);
}

// ---- the screen ----

void CrabGameController::OnEnable() {
  // OnEnable and Start may come in either relation to StartGame, so both reset the screen only
  // until a duel has started; a later enable must not wipe a running one.
  if (!started_) ResetScreen();
}

void CrabGameController::Start() {
  if (!started_) ResetScreen();
}

void CrabGameController::ResetScreen() {
  if (std::optional<LeagueUser> player = PlayerUser()) {
    if (engine::Image* avatar = playerAvatar.get()) avatar->sprite = AvatarSprite(player->avatarId);
    SetText(playerNameText, engine::EscapeRichText(player->username));
  }
  // These are shrunk to nothing rather than deactivated, and grow back later: the timer in
  // StartGame, the points title in AnimatePoints, the exit and dictionary buttons in
  // ShowExitButton.
  for (GameObject* go : {dictButton.get(), timerText ? timerText->gameObject()->parent() : nullptr,
                         exitButton ? exitButton->gameObject() : nullptr, pointsTitle.get()})
    if (go) go->transform().SetLocalScale({0, 0, 1});
  if (GameObject* block = rivalBlockPanel.get()) block->SetActive(false);
  SetText(rivalWordsText, "");
  SetText(playerWordsText, "");
  if (engine::Text* t = resultText.get()) t->gameObject()->SetActive(false);
  playerWinFrame.Turn(false);
  rivalWinFrame.Turn(false);
  SetText(priceAddLetterButton, std::to_string(CrabGameSettings::GetSettings().addLetterPrice));
}

void CrabGameController::SetRival(const LeagueUser& newRival) {
  // Needs to be set before StartGame: SetRivalLevel takes the difficulty from it, and BookResult
  // leaves the league alone when there is no rival.
  rival = newRival;
  SetText(rivalNameText, engine::EscapeRichText(newRival.username));
  if (engine::Image* avatar = rivalAvatar.get()) avatar->sprite = AvatarSprite(newRival.avatarId);
  engine::Log::Info(
      engine::Format("Установлен противник: {0}, power:{1}", newRival.username, newRival.power));
}

void CrabGameController::SetRivalLevel() {
  RivalAnagramGen* finder = rivalAnagramGen.get();
  if (!finder) return;
  finder->SetEnabled(true);
  // A league rival plays at a level derived from its power. Without one the general difficulty is
  // used, and the name shown is the crab's with the level in brackets; the level is set first
  // because the name reads it back.
  if (rival) {
    finder->SetLevel(LeagueLifeSim::GetCrabGameDifficultByRivalPower(rival->power));
    SetText(rivalNameText, engine::EscapeRichText(rival->username));
  } else {
    finder->SetLevel(LeagueLifeSim::GetCrabGameDifficult());
    SetText(rivalNameText, Translate("crabName") + engine::Format(" ({0})", finder->GetRivalLevel()));
  }
}

void CrabGameController::StartGame(const LeagueGame& game) {
  // From here OnEnable and Start no longer reset the screen.
  started_ = true;
  minLetters = ServiceSettings::GetSettings().minLettersInput;
  leagueGame = game;
  Play(Sounds::level_start);
  if (engine::Text* t = timerText.get())
    if (GameObject* panel = t->gameObject()->parent()) {
      panel->transform().SetLocalScale({0, 0, 1});
      ScaleTo(panel, 1, 0.5, Ease::outBack, this);
    }
  SetRivalLevel();
  RivalAnagramGen* finder = rivalAnagramGen.get();
  // Subscribed before FindAnagrams starts the search below, so that no find is missed.
  if (finder)
    rivalWord_ = finder->OnWordFound.Subscribe([this](const std::string& w) { OnRivalWordFound(w); });
  rivalWords.clear();
  InputCircleManager* circle = inputCircleManager.get();
  if (circle) input_ = circle->onInputWord.Subscribe([this](const std::string& w) { OnPlayerInputWord(w); });
  playerWords.clear();

  GameStateTools* tools = StateTools();
  // The number of duels before this one, 0 for the first; the counter is raised further down,
  // after the word has been chosen with the old value.
  const int n = tools ? tools->GetDuelTimes() : 0;
  engine::Log::Info(engine::Format("duelTimes:{0}", n));
  GetRandomWordFromList* words = getRandomWordFromList.get();
  std::shared_ptr<GameInfo> room = DuelProxy::gameInfo();
  if (IsReal() && room) {
    // Both sides of a real duel must play the same letters, so the word comes from the room and
    // not from the local list.
    battleWord = room->word;
    engine::Log::Info("Это настоящий противник, battleWord:" + battleWord);
  } else if (words) {
    // The first duels use a fixed sequence indexed by n; once CanUseStartWords says no, the word
    // is random.
    battleWord = words->CanUseStartWords(n) ? words->GetStartWord(n) : words->GetRandom();
  }
  engine::Log::Info("Слово дуэли: " + battleWord);
  const CrabGameSettings settings = CrabGameSettings::GetSettings();
  {
    // The counter, the pause record and the auto-lose flag: a stop now counts the duel as lost.
    engine::PrefsBatch batch;
    if (tools) tools->SetDuelTimes(n + 1);
    // A pause record left by an earlier duel must not be measured against this one in
    // OnApplicationPause.
    engine::PlayerPrefs::DeleteKey(kDuelPauseKey);
    if (tools) tools->SetDuelAutoLoseFlag(true);
  }
  if (IsReal() && room) {
    engine::Log::Info("Это настоящий противник, слушаем изменения БД...");
    // In a real duel the local search is not started; the rival's words come from the room. The
    // three handlers are attached before the listener begins, so its first update already finds
    // them.
    roomWord_ = room->OnNewWordFound.Subscribe(
        [this](const std::string& w, const std::string& id) { OnRealDuelNewWord(w, id); });
    roomState_ = room->OnPlayerStateUpdate.Subscribe(
        [this](const std::string& id, const std::string& s) { OnPlayerStateUpdated(id, s); });
    roomLetter_ = room->OnRivalAddLetter.Subscribe([this](const std::string& l) { OnRivalAddLetter(l); });
    duelListener = std::make_shared<DuelListener>();
    duelListener->ListenToDuel(room);
  } else if (finder) {
    finder->FindAnagrams(battleWord);
  }
  if (circle) {
    circle->SetWord(battleWord);
    circle->Turn(true);
    circle->ShowLetters(true);
  }
  countTime = true;
  timer = static_cast<float>(settings.duelTime);
  currentTime = settings.duelTime;
  // No whole second equals -1, so the first CountDown is sure to count as a change and write the
  // label.
  oldTime = -1;
  // n counts earlier duels, so the simulated rival can buy a letter from the fifth duel on. A real
  // rival's letter comes through the room instead.
  if (n >= 4 && !IsReal()) rivalLetter_ = StartRoutine(SimulateAddLetterByRival());
  // The place before the result, kept so that ExitButton can tell whether the player has climbed.
  playerPos = PlayerPlace();
  SendEvent(AnalyticsEventName::duelStart,
            {{"duelWins", Stat(StatItemType::DUEL_WIN)}, {"duelLose", Stat(StatItemType::DUEL_LOSE)}});
}

void CrabGameController::StartGameTimer(int gameTime) {
  // currentTime is not touched here; it follows at the next CountDown.
  timer = static_cast<float>(gameTime);
  countTime = true;
}

// ---- the countdown ----

void CrabGameController::Update() {
  // Unscaled time keeps the duel's clock running even if the game's time scale is changed.
  if (countTime && !pauseFlag) CountDown(static_cast<float>(engine::Time::unscaledDeltaTime()));
}

void CrabGameController::CountDown(float dt) {
  // Clamped at zero, so a long frame cannot skip the end: 3.2 s left minus a 5 s frame gives 0 and
  // the time-out still fires.
  timer = std::max(0.f, timer - dt);
  const int s = static_cast<int>(std::floor(timer));
  // The rest runs once per whole second: going from 45.9 to 45.1 does nothing, and reaching 44.95
  // shows 44.
  if (s == oldTime) return;
  // Ticks at 10, 8, 6, 4 and 2 seconds.
  if (s >= 1 && s <= 10 && s % 2 == 0) Play(Sounds::tictok);
  // Zero is not written, so the label keeps its last number while Finish shrinks the panel.
  if (s >= 1) SetText(timerText, std::to_string(s));
  oldTime = currentTime = s;
  if (s == 0) {
    // Stopped before SetTimeOut, so that Update does not count on while a real duel waits for the
    // room.
    countTime = false;
    SetTimeOut();
  }
}

// ---- words ----

void CrabGameController::OnPlayerInputWord(const std::string& typed) {
  InputCircleManager* circle = inputCircleManager.get();
  const std::string word = engine::ToUpperUtf8(typed);
  // The circle waits for a verdict on the typed word, so every refusal goes through here and the
  // accepted path reports true.
  auto refuse = [circle] {
    if (circle) circle->SetCheckWordResult(false);
  };
  if (finished() || Letters(word) < minLetters) return refuse();
  // Checked against the player's own words alone; a word the rival already has still scores.
  if (std::find(playerWords.begin(), playerWords.end(), word) != playerWords.end()) {
    Play(Sounds::alreadyFound);
    return refuse();
  }
  if (!DictionaryAccepts(word)) return refuse();
  engine::Log::Info("PlayerFoundWord:" + word);
  playerWords.push_back(word);
  SetText(playerWordsText, GetAllWordsString(playerWords, false));
  const int old = playerPoints;
  // Recomputed from the whole list instead of added up, so points and words cannot drift apart.
  // The old value is kept as the starting point of the animation.
  playerPoints = SumLetters(playerWords);
  AnimatePlayerPoints(old, playerPoints);
  Play(Sounds::battleOnWordFound);
  if (RivalAnagramGen* finder = rivalAnagramGen.get())
    finder->SetPlayerWordsCount(static_cast<int>(playerWords.size()));
  if (circle) circle->SetCheckWordResult(true);
  onNewWord_.Invoke(word);
  if (IsReal()) {
    engine::Log::Info("Противник настоящий, добавляем слово в БД");
    // The room gets the word as well, because ApplyRoomWords replaces the local list with the
    // room's at the end of the duel.
    DuelProxy::PlayerAddWord(word);
  }
}

void CrabGameController::AnimatePlayerPoints(int from, int to) {
  engine::Text* text = playerPointsText.get();
  if (!text) return;
  // The tween's callbacks look the label up through the Ref each time, as it may be destroyed
  // while the number is still running.
  engine::Ref<engine::Text> ref(text);
  Tween::Value(static_cast<float>(from), static_cast<float>(to), 0.5,
               [ref](float v) {
                 if (engine::Text* t = ref.get())
                   t->SetText(std::to_string(static_cast<int>(std::lround(v))));
               })
      .SetDelay(0.1)
      .SetEase(Ease::inExpo)
      .SetUpdate(true)
      .BindTo(text)
      .OnComplete([ref, to] {
        engine::Text* t = ref.get();
        if (!t) return;
        // Writes the exact total once more, then pulses the label to 1.3 and back to 1.
        t->SetText(std::to_string(to));
        GameObject* go = t->gameObject();
        Tween::Scale(go, 1.3f, 0.25).SetEase(Ease::outBack).SetUpdate(true).OnComplete([go] {
          Tween::Scale(go, 1, 0.25).SetUpdate(true);
        });
      });
}

void CrabGameController::OnRivalWordFound(const std::string& word) {
  // Simulated finds and accepted room words both pass here. Upper case matches playerWords, which
  // the final comparison of the two lists needs.
  RivalFoundWord(engine::ToUpperUtf8(word));
}

void CrabGameController::RivalFoundWord(const std::string& word) {
  // The points are frozen at the time-out.
  if (finished()) return;
  rivalWords.push_back(word);
  engine::Log::Info("RivalFoundWord:" + word);
  // While the duel runs the rival's words are masked; Finish writes them out in full.
  SetText(rivalWordsText, GetAllWordsString(rivalWords, true));
  rivalPoints = SumLetters(rivalWords);
  SetText(rivalPointsText, std::to_string(rivalPoints));
  Play(Sounds::pages);
  onNewWord_.Invoke(word);
}

bool CrabGameController::AcceptRivalWord(const std::string& word) const {
  // A word from the room passes the same length, repeat and dictionary checks as the player's own,
  // and in addition must be spelled from the duel's letters.
  if (Letters(word) < minLetters) return false;
  if (std::find(rivalWords.begin(), rivalWords.end(), word) != rivalWords.end()) return false;
  std::string letters = battleWord;
  if (std::shared_ptr<GameInfo> room = DuelProxy::gameInfo(); room && IsReal())
    letters = room->word + room->grantedLetter;
  return FromLetters(word, letters) && DictionaryAccepts(word);
}

void CrabGameController::OnRealDuelNewWord(const std::string& word, const std::string& playerId) {
  // The room reports both players' words; the player's own were already counted in
  // OnPlayerInputWord.
  if (playerId == DuelProxy::GetPlayerId()) return;
  const std::string upper = engine::ToUpperUtf8(word);
  if (!AcceptRivalWord(upper)) {
    engine::Log::Warning("Слово противника не принято: " + word);
    return;
  }
  if (RivalAnagramGen* finder = rivalAnagramGen.get())
    finder->OnWordFound.Invoke(upper);
  else
    RivalFoundWord(upper);
}

// A rival who leaves does not end the duel: the state is logged and the clock runs on to the
// time-out.
void CrabGameController::OnPlayerStateUpdated(const std::string& playerId, const std::string& state) {
  engine::Log::Info("New state [" + state + "] by " + playerId);
  if (state == kLeftMatchState && playerId != DuelProxy::GetPlayerId())
    engine::Log::Info("Противник покинул дуэль");
}

// ---- the extra letter ----

void CrabGameController::AddLetterButton() {
  // The flag is shared by both sides, so a duel gets one extra letter whoever adds it first.
  if (addLetterActivated || finished()) return;
  if (GameObject* button = addLetterButton.get()) {
    ScaleTo(button, 0, 0.3, Ease::inBack, this);
    // Disabled at once, because the button remains on screen for the 0.3 s it takes to shrink and
    // a second tap could pay again.
    if (auto* b = button->GetComponent<engine::Button>()) b->SetInteractable(false);
  }
  GameManager* hub = GameManager::Find();
  IWallet* wallet = hub ? hub->Wallet() : nullptr;
  if (!wallet) return;
  const int price = CrabGameSettings::GetSettings().addLetterPrice;
  engine::Ref<CrabGameController> self(this);
  // Evaluated when an event is sent, so the coins are those after the purchase. It holds a plain
  // this, so it may be called only after self has been checked.
  auto data = [this, wallet] {
    return AnalyticsData{{"coins", wallet->GetWalletItem(WalletItem::Coins)},
                         {ToString(AnalyticsDataName::duelPlayerPoints), playerPoints},
                         {ToString(AnalyticsDataName::duelRivalPoints), rivalPoints},
                         {ToString(AnalyticsDataName::duelTimer), currentTime},
                         {"duelWins", Stat(StatItemType::DUEL_WIN)},
                         {"duelLose", Stat(StatItemType::DUEL_LOSE)}};
  };
  wallet->TryToSpendWalletItem(WalletItem::Coins, price, [self, data, wallet, price](bool spent) {
    CrabGameController* me = self.get();
    if (!me) return;
    if (!spent) {
      SendEvent(AnalyticsEventName::duelAddLetterNoCoins, data());
      GameManager::Parts().OpenWindow(CanvasWins::noCoinsWindow);
      return;
    }
    if (!me->IsReal()) {
      engine::Log::Info("Игрок добавляет новую букву!");
      // The empty string asks AddNewLetter to draw the letter itself; with no room there is nobody
      // to agree it with.
      me->AddNewLetter("");
      if (std::optional<LeagueUser> player = PlayerUser()) me->OnAddNewLetter.Invoke(*player);
      SendEvent(AnalyticsEventName::duelPlayerAddLetter, data());
      return;
    }
    // In a real duel the letter is only proposed here. It joins the circle when the room answers,
    // so that both sides work with the same one.
    const std::string letter = me->GetRandomLetter();
    engine::Log::Info("Игрок настоящий, пробуем добавить новую букву: " + letter);
    DuelProxy::PlayerAddLetter(letter, [self, wallet, price](std::optional<AddLetterInfo> info) {
      if (!info) {
        // The call failed: nothing was bought.
        engine::Log::Warning("Буква не добавлена, монеты возвращены");
        wallet->AddWalletItem(WalletItem::Coins, price);
        return;
      }
      CrabGameController* c = self.get();
      if (!c || info->playerId != DuelProxy::GetPlayerId() || c->addLetterActivated) return;
      engine::Log::Info("Новая буква наша: " + engine::ToUpperUtf8(info->letter));
      // The letter comes from the reply, not from the proposal above, and is upper-cased like the
      // rest of the duel's words.
      c->AddNewLetter(engine::ToUpperUtf8(info->letter));
      if (std::optional<LeagueUser> player = PlayerUser()) c->OnAddNewLetter.Invoke(*player);
    });
  });
}

std::string CrabGameController::AddNewLetter(std::string letter) {
  // Shared by the player's purchase, the real rival's letter and the simulated one. The flag goes
  // up first, closing the other two ways to a letter.
  addLetterActivated = true;
  if (GameObject* button = addLetterButton.get()) ScaleTo(button, 0, 0.3, Ease::inBack, this);
  Play(Sounds::successInput);
  if (letter.empty()) letter = GetRandomLetter();
  if (InputCircleManager* circle = inputCircleManager.get()) circle->AddLetter(letter);
  // Extended before SetSourceWord, so that the finder searches with the new letter included.
  battleWord += letter;
  if (RivalAnagramGen* finder = rivalAnagramGen.get()) finder->SetSourceWord(battleWord);
  AddTime(CrabGameSettings::GetSettings().duelAddTime);
  return letter;
}

void CrabGameController::AddTime(int addSeconds) {
  countTime = true;
  // Starts from the whole seconds on display, not the exact timer: with 12.7 s left and 15 added
  // the clock shows 27, not 27.7.
  timer = static_cast<float>(currentTime + addSeconds);
  engine::CanvasGroup* panel = addTimePanel.get();
  if (!panel) return;
  GameObject* go = panel->gameObject();
  go->SetActive(true);
  panel->alpha = 1;
  const engine::Vector3 home = go->transform().localPosition();
  go->transform().SetLocalScale({0, 0, 1});
  ScaleTo(go, 1, 0.3, Ease::outBack, this);
  Tween::LocalMoveY(go, home.y + 50, 3).SetUpdate(true).BindTo(this);
  engine::Fade(panel, 0, 3).SetUpdate(true).BindTo(this).OnComplete([go, home] {
    // The panel has drifted 50 up while fading, so it is put back for its next showing.
    go->transform().SetLocalPosition(home);
  });
}

std::string CrabGameController::GetRandomLetter() const {
  static const char* const kEnglish[] = {"a", "e", "i", "o", "u"};
  static const char* const kRussian[] = {"а", "о", "у", "е", "и", "ю", "е", "ы", "э"};
  // The upper bound is exclusive and must equal the table's length, 5 here and 9 below; change
  // both together.
  if (Language() == GameLanguage::English) return kEnglish[engine::Random::Range(0, 5)];
  // Any language but English draws from this table. "е" is listed twice, so it comes up in 2 of 9
  // draws and the others in 1 of 9.
  return kRussian[engine::Random::Range(0, 9)];
}

void CrabGameController::OnRivalAddLetter(const std::string& letter) {
  // Only the first letter, and only a single letter while none is active.
  if (addLetterActivated || finished() || Letters(letter) != 1) return;
  roomLetter_.reset();
  engine::Log::Info("Новая буква противника: " + engine::ToUpperUtf8(letter));
  AddNewLetter(engine::ToUpperUtf8(letter));
  // Announced with the rival's record when one is set; the letter itself has been added either
  // way.
  if (rival) OnAddNewLetter.Invoke(*rival);
}

engine::Routine CrabGameController::SimulateAddLetterByRival() {
  for (;;) {
    // The state is looked at again after each random wait of a few seconds, not every frame.
    co_await engine::RealSeconds(engine::Random::Range(2, 5));
    if (addLetterActivated || finished()) co_return;
    // A rival that leads with fewer than 10 seconds left needs no letter, so the routine ends for
    // good.
    if (rivalPoints > playerPoints && currentTime < 10) co_return;
    // When behind, each pass has about a 3 percent chance of buying, and only with at least 3
    // seconds left. Otherwise the loop waits again.
    if (rivalPoints < playerPoints && engine::Random::Range(0.f, 1.f) > 0.97f && currentTime >= 3) break;
  }
  const double until = engine::Time::unscaledTime() + 3;
  // Lets a word being entered on the circle finish before its letters change, but for no longer
  // than 3 seconds.
  co_await engine::Until([this, until] {
    InputCircleManager* circle = inputCircleManager.get();
    return !circle || !circle->IsBusy() || engine::Time::unscaledTime() >= until;
  });
  // Tested again because the player may have added a letter, or the duel may have ended, during
  // the wait.
  if (addLetterActivated || finished()) co_return;
  AddNewLetter("");
  if (rival) OnAddNewLetter.Invoke(*rival);
}

// ---- texts ----

std::string CrabGameController::GetAllWordsString(const std::vector<std::string>& words, bool useXXX) {
  std::string out;
  for (const std::string& w : words) {
    if (!out.empty()) out += ", ";
    // Masking keeps the length visible: "КОТ" and "ОКНО" become "XXX, XXXX".
    out += useXXX ? std::string(static_cast<size_t>(Letters(w)), 'X') : engine::EscapeRichText(w);
  }
  return out;
}

std::string CrabGameController::GetFinalWordsString(const std::vector<std::string>& words,
                                                    const std::vector<std::string>& compareWords) {
  std::string out;
  for (const std::string& w : words) {
    if (!out.empty()) out += ", ";
    const bool shared = std::find(compareWords.begin(), compareWords.end(), w) != compareWords.end();
    // Words that the other side missed are coloured and shared ones stay plain. Each word is
    // escaped before it is wrapped, so the colour tag added here is the only active markup. The
    // comparison is exact, which is why both lists hold upper case.
    out += shared ? engine::EscapeRichText(w) : "<color=#FFD200>" + engine::EscapeRichText(w) + "</color>";
  }
  return out;
}

// ---- the end ----

void CrabGameController::SetTimeOut() {
  if (finished() || closing_) return;
  engine::Log::Info("Set time out");
  // Every source of new words and letters is stopped before points are compared: the finder, the
  // input circle, the rival's letter routine and the room.
  if (RivalAnagramGen* finder = rivalAnagramGen.get()) finder->Stop();
  if (InputCircleManager* circle = inputCircleManager.get()) {
    circle->Reset();
    circle->Turn(false);
  }
  if (GameObject* block = rivalBlockPanel.get()) block->SetActive(false);
  if (rivalLetter_) StopRoutine(rivalLetter_);
  countTime = false;
  DetachRoom();
  std::shared_ptr<GameInfo> room = DuelProxy::gameInfo();
  platform::BackendSdk* backend = DuelProxy::Backend();
  // A simulated duel is decided at once from the local lists, and so is a real one that has no
  // room or backend to read from.
  if (!IsReal() || !room || !backend) {
    Finish();
    return;
  }
  // The words that count are the room's, once the server's deadline has passed.
  result_.reset();
  engine::Ref<CrabGameController> self(this);
  // Holds off a second time-out while the room is being read.
  closing_ = true;
  Tween::DelayedCall(
      kRoomSettleSeconds,
      [self, room, backend] {
        backend->GetValue(std::string(kMatchPath) + "/" + room->gameId,
                          [self, room](const platform::BackendResult& read) {
                            CrabGameController* me = self.get();
                            if (!me) return;
                            // Cleared before Finish, because QuitAndReward returns at once while
                            // it is set and the player could not leave.
                            me->closing_ = false;
                            if (read.ok) {
                              room->ApplyRoom(read.data);
                              // The room's lists replace the local ones before Finish compares. If
                              // the read fails, the fault is logged and the local points decide,
                              // so the duel still gets a result.
                              me->ApplyRoomWords(*room);
                            } else {
                              DuelProxy::LogFault(read);
                            }
                            me->Finish();
                          });
      },
      true, this);
}

void CrabGameController::ApplyRoomWords(const GameInfo& room) {
  if (!room.playerInfoList) return;
  const std::string own = DuelProxy::GetPlayerId();
  for (const Player& p : *room.playerInfoList) {
    std::vector<std::string> words;
    for (const std::string& w : p.words) words.push_back(engine::ToUpperUtf8(w));
    if (p.playerId == own) {
      // Replaced, not merged: a word shown during the duel but absent from the room no longer
      // scores.
      playerWords = words;
      playerPoints = SumLetters(words);
    } else if (p.isRival) {
      rivalWords = words;
      rivalPoints = SumLetters(words);
    }
  }
  SetText(playerPointsText, std::to_string(playerPoints));
  SetText(rivalPointsText, std::to_string(rivalPoints));
}

void CrabGameController::Finish() {
  SetText(playerWordsText, GetFinalWordsString(playerWords, rivalWords));
  SetText(rivalWordsText, GetFinalWordsString(rivalWords, playerWords));
  if (engine::Text* t = timerText.get()) ScaleTo(t->gameObject()->parent(), 0, 0.5, Ease::inBack, this);
  // Equal points are a draw, 0 to 0 included.
  const BattleResultType result = playerPoints > rivalPoints   ? BattleResultType::playerWin
                                  : rivalPoints > playerPoints ? BattleResultType::rivalWin
                                                               : BattleResultType::draw;
  // Stored before any result step, and read again by QuitAndReward when it decides about the
  // reward.
  result_ = result;
  {
    // The result's counters, league, difficulty, duel coin and the cleared auto-lose flag in one write.
    engine::PrefsBatch batch;
    if (result == BattleResultType::playerWin)
      SetPlayerWin();
    else if (result == BattleResultType::rivalWin)
      SetRivalWin();
    else
      SetDraw();
    // Comes after the result's own step, so the final event reports win and loss counters that
    // already include this duel.
    SetFinal();
  }
}

int CrabGameController::LeaguePointsAverage() {
  return ResultPointsHistory::GetLeaguePointsHistory().GetAverageValue();
}

void CrabGameController::BookResult(BattleResultType result) {
  LeagueController* leagues = LeagueController::Find();
  // A duel without a league game or a set rival changes nothing in the league; its counters are
  // still raised by the callers.
  if (!leagues || !leagueGame || !rival) return;
  League league = leagues->GetCurrentLeague();
  SetPointsByBattleResult(league, *rival, leagueGame->id, LeaguePointsAverage(), result);
  LeagueLifeSim::CalcCrabGameBaseDifficultByResult(result);
  SimulateOtherLeague(league, rival->username, LeaguePointsAverage());
  // The points of this duel and the simulated ones are worked out first and saved together.
  leagues->SaveLeague(league);
}

void CrabGameController::SetPlayerWin() {
  engine::Log::Info("Player win!");
  Play(Sounds::battleWin);
  BookResult(BattleResultType::playerWin);
  playerWinFrame.Turn(true);
  GameObject* player = playerPanel.get();
  GameObject* other = rivalPanel.get();
  if (player && other) {
    // Both heights are read before either tween starts, so that the panels swap places instead of
    // chasing each other.
    const float py = player->transform().localPosition().y, ry = other->transform().localPosition().y;
    Tween::LocalMoveY(player, ry, 0.75).SetUpdate(true).BindTo(this);
    Tween::LocalMoveY(other, py, 0.75).SetUpdate(true).BindTo(this);
  }
  // Whole-number division: an average of 57 earns 11. This is the b / 5 that
  // SetPointsByBattleResult gives a winner outside the Elo event.
  earnedPoints_ = LeaguePointsAverage() / 5;
  engine::Ref<CrabGameController> self(this);
  // The exit button appears after the points animation has played, not together with it.
  AnimatePoints(earnedPoints_, [self] {
    if (CrabGameController* me = self.get()) me->ShowExitButton();
  });
  AddStat(StatItemType::DUEL_WIN, 1);
  AddStat(StatItemType::EARN_EXP, earnedPoints_);
  // The duel coin is the win's: credited now, shown when the player leaves.
  RewardItemsWindow::Credit({GameEntity{GameEntityType::duelCoin, 1}});
  engine::Log::Info("Монета дуэли начислена");
  SendEvent(AnalyticsEventName::duelPlayerWin);
}

void CrabGameController::SetRivalWin() {
  engine::Log::Info("Rival win!");
  Play(Sounds::battleLose);
  BookResult(BattleResultType::rivalWin);
  engine::Ref<CrabGameController> self(this);
  // The exit button and the rival's frame wait for the result text to finish growing.
  ShowResultText("duelRivalWin", [self] {
    if (CrabGameController* me = self.get()) {
      me->ShowExitButton();
      me->rivalWinFrame.Turn(true);
    }
  });
  AddStat(StatItemType::DUEL_LOSE, 1);
  SendEvent(AnalyticsEventName::duelPlayerLose);
}

void CrabGameController::SetDraw() {
  engine::Log::Info("Draw!");
  Play(Sounds::swordDraw);
  BookResult(BattleResultType::draw);
  engine::Ref<CrabGameController> self(this);
  ShowResultText("duelDraw", [self] {
    if (CrabGameController* me = self.get()) me->ShowExitButton();
  });
  AddStat(StatItemType::DUEL_DRAW, 1);
}

// The closing steps shared by win, loss and draw.
void CrabGameController::SetFinal() {
  ScaleTo(inputCircle.get(), 0, 0.3, Ease::inBack, this);
  if (GameObject* home = homeButton.get()) home->SetActive(false);
  if (GameObject* add = addLetterButton.get()) add->SetActive(false);
  if (rivalLetter_) StopRoutine(rivalLetter_);
  // Undoes the flag set in StartGame: this duel is now booked, so a stop from here on must not
  // count it as lost.
  if (GameStateTools* tools = StateTools()) tools->SetDuelAutoLoseFlag(false);
  SendEvent(AnalyticsEventName::duelFinal, {{ToString(AnalyticsDataName::duelPlayerPoints), playerPoints},
                                            {ToString(AnalyticsDataName::duelRivalPoints), rivalPoints},
                                            {"duelWins", Stat(StatItemType::DUEL_WIN)},
                                            {"duelLose", Stat(StatItemType::DUEL_LOSE)}});
}

void CrabGameController::ShowResultText(const std::string& messageId, std::function<void()> then) {
  engine::Text* text = resultText.get();
  // Without a label the follow-up still runs, as it is what brings up the exit button.
  if (!text) {
    if (then) then();
    return;
  }
  text->SetText(Translate(messageId));
  GameObject* go = text->gameObject();
  go->SetActive(true);
  go->transform().SetLocalScale({0, 0, 1});
  Tween::Scale(go, 1, 0.5).SetEase(Ease::outBack).SetUpdate(true).BindTo(this).OnComplete(std::move(then));
}

void CrabGameController::ShowExitButton() {
  if (engine::CanvasGroup* exit = exitButton.get()) {
    // ResetScreen shrank this button to zero, so its scale is restored at once and the fade does
    // the revealing.
    exit->gameObject()->transform().SetLocalScale({1, 1, 1});
    exit->alpha = 0;
    engine::Fade(exit, 1, 0.5).SetUpdate(true).BindTo(this);
  }
  ScaleTo(dictButton.get(), 1, 0.5, Ease::outBack, this);
}

void CrabGameController::AnimatePoints(int addPoints, std::function<void()> then) {
  GameObject* title = pointsTitle.get();
  engine::Text* text = pointsText.get();
  // Missing labels skip the animation but not the follow-up, which shows the exit button.
  if (!title || !text) {
    if (then) then();
    return;
  }
  engine::Ref<engine::Text> ref(text);
  // The steps run one after another: 0.3 s for the title, 1 s of counting and 0.25 s of growth, so
  // the follow-up comes after about 1.55 s.
  Tween::Scale(title, 1, 0.3)
      .SetEase(Ease::outBack)
      .SetUpdate(true)
      .BindTo(this)
      .OnComplete([this, ref, addPoints, then = std::move(then)] {
        Tween::Value(0, static_cast<float>(addPoints), 1,
                     [ref](float v) {
                       // Rounded down, so the full number is reached only at the end of the count.
                       if (engine::Text* t = ref.get())
                         t->SetText(engine::Format("+ {0}", static_cast<int>(std::floor(v))));
                     })
            .SetUpdate(true)
            .BindTo(this)
            .OnComplete([this, ref, then] {
              engine::Text* t = ref.get();
              if (!t) return;
              GameObject* go = t->gameObject();
              Tween::Scale(go, 1.5f, 0.25)
                  .SetEase(Ease::outBack)
                  .SetUpdate(true)
                  .BindTo(this)
                  .OnComplete([this, go, then] {
                    // The label settles at 1.2, slightly larger than normal, and the follow-up
                    // runs as this last step begins.
                    Tween::Scale(go, 1.2f, 0.25).SetUpdate(true).BindTo(this);
                    if (then) then();
                  });
            });
      });
}

void CrabGameController::ExitButton() {
  if (!finished()) return;
  const int p = PlayerPlace();
  // A lower number is a better place: from 5 to 3 shows the league board first. A place of 0 means
  // unknown and skips it.
  if (p > 0 && p < playerPos) {
    // Updated so that another press finds no climb and goes straight to QuitAndReward.
    playerPos = p;
    engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::leagueCoreLeaderboardWindow);
    if (content) {
      engine::Ref<CrabGameController> self(this);
      WindowsManager::instance()
          .CreateWindow(content)
          .SetOnHideWindow([self] {
            // The reward waits until the player has closed the board.
            if (CrabGameController* me = self.get()) me->QuitAndReward();
          })
          .Show();
      return;
    }
  }
  QuitAndReward();
}

void CrabGameController::QuitAndReward() {
  // Keeps a repeated press from showing the reward or closing the window twice.
  if (closing_) return;
  closing_ = true;
  SetCrabGameActive(false);
  // The result decided at the time-out, not the points as they stand now.
  if (result_ != BattleResultType::playerWin) {
    CloseWindow();
    return;
  }
  engine::Ref<CrabGameController> self(this);
  // The coin was credited in SetPlayerWin, so this only displays it. If it cannot be shown, the
  // window closes without it and nothing is lost.
  const bool shown = RewardItemsWindow::ShowCredited({GameEntity{GameEntityType::duelCoin, 1}}, [self] {
    if (CrabGameController* me = self.get()) me->CloseWindow();
  });
  if (!shown) CloseWindow();
}

void CrabGameController::Surrender() {
  if (finished()) return;
  // Set first, so that the outcome is fixed as a loss whatever the points were.
  result_ = BattleResultType::rivalWin;
  countTime = false;
  if (RivalAnagramGen* finder = rivalAnagramGen.get()) finder->Stop();
  if (rivalLetter_) StopRoutine(rivalLetter_);
  Play(Sounds::battleLose);
  {
    engine::PrefsBatch batch;
    AddStat(StatItemType::DUEL_LOSE, 1);
    LeagueController* leagues = LeagueController::Find();
    if (leagues && leagueGame && rival) {
      League league = leagues->GetCurrentLeague();
      // Unlike BookResult, this gives the rival its points without changing the player's, and
      // leaves the base difficulty as it is.
      SurrenderLeague(league, *rival, leagueGame->id, LeaguePointsAverage());
      SimulateOtherLeague(league, rival->username, LeaguePointsAverage());
      leagues->SaveLeague(league);
    }
    SendEvent(AnalyticsEventName::duelSurrender,
              {{ToString(AnalyticsDataName::duelPlayerPoints), playerPoints},
               {ToString(AnalyticsDataName::duelRivalPoints), rivalPoints},
               {ToString(AnalyticsDataName::duelTimer), currentTime},
               {"duelWins", Stat(StatItemType::DUEL_WIN)},
               {"duelLose", Stat(StatItemType::DUEL_LOSE)}});
    // The loss has just been counted, so the auto-lose flag must go, or the same duel could be
    // counted again.
    if (GameStateTools* tools = StateTools()) tools->SetDuelAutoLoseFlag(false);
  }
  engine::Log::Info("Дуэль сдана");
  if (IsReal()) {
    // The rival hears of it through the room at once, and the server takes no more words from this side.
    DetachRoom();
    DuelProxy::PlayerLeftMatch();
  }
  // Marks the window as leaving, so a late QuitAndReward does nothing.
  closing_ = true;
  CloseWindow();
  SetCrabGameActive(false);
}

void CrabGameController::CloseWindow() {
  if (WindowMotor* motor = gameObject()->GetComponentInParent<WindowMotor>()) motor->Close();
}

// ---- the pause ----

void CrabGameController::OnApplicationPause(bool paused) {
  // A real duel is not paused, since the other player's clock runs on. Nor is one whose countdown
  // is stopped or already over.
  if (!countTime || IsReal() || finished()) return;
  const double now = TimeService::Now();
  if (paused) {
    // Written to the preferences, so the start of the pause can be read back when the app returns.
    engine::PlayerPrefs::SetString(kDuelPauseKey, engine::ToJson(PauseTime{now, now, currentTime}));
    pauseFlag = true;
    return;
  }
  // Start and end are both preset to now, so with no stored record the pause is counted from this
  // moment and does not lead to a surrender.
  PauseTime stored{now, now, currentTime};
  const std::string text = engine::PlayerPrefs::GetString(kDuelPauseKey, "");
  if (!text.empty() && !engine::FromJsonOverwrite(text, stored))
    engine::Log::Warning("DuelPause не читается, пауза считается с этой минуты");
  stored.unpauseTime = now;
  // A pause longer than the limit counts as giving up, with the full surrender bookkeeping.
  if (stored.GetLeftTime() > kMaxPauseSeconds) {
    Surrender();
    return;
  }
  engine::Ref<CrabGameController> self(this);
  // The clock does not resume at once: pauseFlag stays up until the waiting panel's 3 seconds are
  // over, and Update skips the countdown until then.
  WaitingPanel::instance().Turn(true, 3, [self] {
    if (CrabGameController* me = self.get()) me->pauseFlag = false;
  });
}

void CrabGameController::OnDestroy() {
  // Comes before duelListener.reset, because it needs the listener to stop listening to the room.
  // The subscriptions hold a plain this, so none may outlive the controller.
  DetachRoom();
  duelListener.reset();
  rivalWord_.reset();
  input_.reset();
}

// Nothing the room says from now on changes this round.
void CrabGameController::DetachRoom() {
  // Called at the time-out, on surrender and on destruction, so it has to cope with a listener or
  // room that does not exist.
  if (duelListener && DuelProxy::gameInfo()) duelListener->ListenToGame(DuelProxy::gameInfo()->gameId, false);
  roomWord_.reset();
  roomState_.reset();
  roomLetter_.reset();
}

// ---- the league ----

void CrabGameController::SetPointsByBattleResult(League& league, LeagueUser& rival, const std::string& gameId,
                                                 int b, BattleResultType result) {
  LeagueUserPtr player = league.GetPlayer();
  // Without a player in the league nobody's points change, the rival's included.
  if (!player) return;
  // Side A is the player and side B the rival, here and in the rating call below, so rated[0]
  // belongs to the player.
  const BattleResultAB ab = result == BattleResultType::playerWin  ? BattleResultAB::winA
                            : result == BattleResultType::rivalWin ? BattleResultAB::winB
                                                                   : BattleResultAB::draw;
  LeagueLifeSim::SetStatsByBattleResult(*player, rival, ab);
  if (gameId == ToString(LeagueEventName::eloBattle)) {
    engine::Log::Info("Подсчитываем рейтинг по Эло...");
    const EloRating::ResultType elo = result == BattleResultType::playerWin  ? EloRating::ResultType::winA
                                      : result == BattleResultType::rivalWin ? EloRating::ResultType::winB
                                                                             : EloRating::ResultType::draw;
    // Both new ratings are computed from the old ones before either is written; writing one first
    // would distort the other.
    const auto rated = EloRating::CalcEloRating(static_cast<float>(player->GetPointByEvent(gameId)),
                                                static_cast<float>(rival.GetPointByEvent(gameId)), 20, elo);
    player->SetEventPoints(static_cast<int>(std::nearbyint(rated[0])), gameId);
    rival.SetEventPoints(static_cast<int>(std::nearbyint(rated[1])), gameId);
    // An Elo event replaces the points with the new ratings and must not get the fixed shares
    // below as well.
    return;
  }
  engine::Log::Info("Подсчитываем очки...");
  int p = player->GetPointByEvent(gameId), r = rival.GetPointByEvent(gameId);
  // With b at 100 a win brings 20 and a draw 10 to each side; with 57 it is 11 and 5, as the
  // division drops the remainder. The loser keeps its points.
  if (result == BattleResultType::playerWin) p += b / 5;
  if (result == BattleResultType::rivalWin) r += b / 5;
  if (result == BattleResultType::draw) {
    p += b / 10;
    r += b / 10;
  }
  player->SetEventPoints(p, gameId);
  rival.SetEventPoints(r, gameId);
}

void CrabGameController::SimulateOtherLeague(League& league, const std::string& rivalName, int b) {
  engine::Log::Info("Симуляция дуэлей других игроков...");
  LeagueUserList candidates;
  // The player and the rival have just been given their result, so both are left out of the
  // simulated duels.
  for (const LeagueUserPtr& user : league.users)
    if (user && !user->IsPlayer() && user->username != rivalName) candidates.push_back(user);
  if (candidates.empty()) return;
  const int g = b / 5;
  const int count = static_cast<int>(candidates.size());
  // Three simulated duels are played. The two sides are drawn independently, so they can turn out
  // to be the same user.
  for (int i = 0; i < 3; ++i) {
    const LeagueUserPtr& x = candidates[static_cast<size_t>(engine::Random::Range(0, count))];
    const LeagueUserPtr& y = candidates[static_cast<size_t>(engine::Random::Range(0, count))];
    LeagueUserPtr winner = y;
    // x takes the win only when it is stronger, and then in 80 percent of cases; otherwise y keeps
    // it.
    if (x->power > y->power && engine::Random::Range(0.f, 1.f) < 0.8f) winner = x;
    const float u = engine::Random::Range(-0.2f, 0.2f);
    // The gain varies by up to a fifth around g: with b at 100, g is 20 and the winner gets 16 to
    // 24.
    const int gain = g + static_cast<int>(std::nearbyint(u * static_cast<float>(g)));
    // The list holds shared pointers, so this changes the users of the league passed in. The
    // points go to the core tournament, whichever event the duel belonged to.
    winner->SetEventPoints(winner->GetPointByEvent(kCoreTournament) + gain, kCoreTournament);
    engine::Log::Info(engine::Format("Игрок {0} получает {1} очков опыта", winner->username, gain));
  }
}

void CrabGameController::SurrenderLeague(League&, LeagueUser& rival, const std::string& gameId, int b) {
  // The rival gets the same fifth of the average as for a normal win: 20 when b is 100.
  rival.SetEventPoints(rival.GetPointByEvent(gameId) + b / 5, gameId);
}

}  // namespace tg
