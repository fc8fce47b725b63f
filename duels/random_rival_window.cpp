/*
 * Spins the rival card's avatar column while a rival is sought, then lands it on the one decided.
 * Show starts the card, then joins through the duel backend or schedules a simulated duel. The
 * search settles in AllReady or StartBotDuel; both stop the column, and startedGame lets the first
 * of them win. The landing comes back as events: Land raises onUserFound, the card fills in name
 * and points and raises OnRivalFound, and the window brings in the swords.
 */
#include "duels/random_rival_window.h"

#include <algorithm>

#include "core/crab_game_settings.h"
#include "core/multiplayer_settings.h"
#include "core/my_debug.h"
#include "core/player_profile.h"
#include "core/proxy.h"
#include "duels/duel_connect.h"
#include "duels/duel_proxy.h"
#include "duels/get_random_word_from_list.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "leagues/league_art.h"
#include "leagues/league_controller.h"
#include "ui/sound_manager.h"

namespace tg {

namespace {
constexpr MyDebug::LogType kTag = MyDebug::LogType::multiplayer;
}

// ---- RandomIconScroll ----

void RandomIconScroll::Run() {
  runFlag = true;
  speed = initSpeed;
}

// Eases the speed down to 1.9, just under the limit of 2 that Update tests, so the column can land
// at a later wrap. A time of 0 or less means stopTime: StartBotDuel passes 0 and gets 3 seconds by
// default. A repeated call eases on from the current speed.
void RandomIconScroll::Stop(float time) {
  if (time <= 0) time = stopTime;
  stopFlag = true;
  slow_.Kill();
  engine::Ref<RandomIconScroll> self(this);
  slow_ = engine::Tween::Value(speed, 1.9f, time, [self](float s) {
            if (RandomIconScroll* me = self.get()) me->speed = s;
          }).SetEase(engine::Ease::outSine);
  slow_.BindTo(this);
}

// Speed is in wraps a second: at 5 and a 0.02 s frame, v grows by 0.1. Landing is tested right
// after a wrap, when v is back near 0 and the slot at index 0 still has the whole scroll ahead of
// it.
void RandomIconScroll::Update() {
  if (!runFlag) return;
  v += speed * static_cast<float>(engine::Time::deltaTime());
  if (v >= 1) {
    Swap();
    if (stopFlag && speed < 2) {
      Land();
      return;
    }
  }
  if (engine::ScrollRect* s = scroll.get()) s->SetVerticalNormalizedPosition(v);
}

// Moves the first slot to the end: with A, B, C the two passes give C, A, B and then B, C, A.
// Taking 1 off v keeps the overshoot, so 1.05 goes on from 0.05 without a jerk.
void RandomIconScroll::Swap() {
  if (engine::ScrollRect* s = scroll.get())
    if (engine::RectTransform* content = s->content()) {
      engine::GameObject* column = &content->gameObject();
      for (int i = 0; i < 2 && column->childCount() >= 3; ++i) column->GetChild(2)->SetAsFirstSibling();
    }
  v = std::max(0.f, v - 1);
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::pages);
}

void RandomIconScroll::Land() {
  runFlag = false;
  // The rival goes into the slot at index 0, the one the column comes to rest on when v reaches 1.
  if (leagueUser) SetAvatar(0, AvatarSprite(leagueUser->avatarId));
  engine::Ref<RandomIconScroll> self(this);
  engine::Tween::Value(v, 1, 1,
                       [self](float p) {
                         RandomIconScroll* me = self.get();
                         if (!me) return;
                         me->v = p;
                         if (engine::ScrollRect* s = me->scroll.get()) s->SetVerticalNormalizedPosition(p);
                       })
      .SetEase(engine::Ease::outSine)
      .BindTo(this)
      .OnComplete([self] {
        RandomIconScroll* me = self.get();
        if (!me) return;
        me->stopFlag = false;
        if (me->leagueUser) me->onUserFound.Invoke(*me->leagueUser);
      });
}

void RandomIconScroll::SetAvatar(int index, const std::string& sprite) {
  engine::ScrollRect* s = scroll.get();
  engine::RectTransform* content = s ? s->content() : nullptr;
  if (!content || index < 0 || static_cast<size_t>(index) >= content->gameObject().childCount()) return;
  engine::GameObject* slot = content->gameObject().GetChild(static_cast<size_t>(index));
  if (auto* image = slot->GetComponentInChildren<engine::Image>()) image->sprite = sprite;
}

// ---- GetRandomRivalIcon ----

void GetRandomRivalIcon::Start() {
  if (!filled_) ResetIcon();
}

void GetRandomRivalIcon::ResetIcon() {
  if (engine::Text* t = usernameText.get()) t->SetText("");
  if (engine::Text* t = userPoints.get()) t->SetText("");
}

// Picks a provisional rival from the league, new or existing by create, and starts the spin. A
// simulated duel keeps him; in a real one SetGameInfo replaces him before the landing. Without a
// controller or a pick, an empty LeagueUser stands in, so the column still has a user to land on.
void GetRandomRivalIcon::SetupAndRun(const LeagueGame& game, bool create) {
  leagueGame = game;
  createRival = create;
  filled_ = true;
  engine::Log::Info("Дуэль за " + game.id);
  ResetIcon();
  LeagueController* leagues = LeagueController::Find();
  LeagueUserPtr chosen =
      leagues ? (create ? leagues->CreateLeagueUser() : leagues->GetRandomRival()) : nullptr;
  if (chosen)
    rival = *chosen;
  else
    rival = LeagueUser{};
  run = true;
  stopProcess = false;
  if (RandomIconScroll* column = randomIconScroll.get()) {
    column->SetUser(*rival);
    found_ = column->onUserFound.Subscribe(this, [this](const LeagueUser& user) { OnUserFound(user); });
    SetRandomAvatars();
    column->Run();
  }
}

void GetRandomRivalIcon::SetRandomAvatars() {
  RandomIconScroll* column = randomIconScroll.get();
  LeagueController* leagues = LeagueController::Find();
  if (!column || !leagues) return;
  League league = leagues->GetCurrentLeague();
  for (int i = 0; i < 3; ++i) {
    LeagueUserPtr user = league.GetRandomUser();
    // The upper bound is exclusive, so a missing user gets an avatar from 0 to 19.
    column->SetAvatar(i, AvatarSprite(user ? user->avatarId : engine::Random::Range(0, 20)));
  }
}

void GetRandomRivalIcon::SetUserInfo(const LeagueUser& user, const LeagueGame& game) {
  filled_ = true;
  if (engine::Text* t = usernameText.get()) t->SetText(engine::EscapeRichText(user.username));
  if (engine::Text* t = userPoints.get()) t->SetText(std::to_string(user.GetPointByEvent(game.id)));
  if (RandomIconScroll* column = randomIconScroll.get()) column->SetAvatar(2, AvatarSprite(user.avatarId));
}

// Land reads the column's user when it begins, so this must come before that; AllReady calls it
// ahead of Stop. When the room has no rival info, the name stays empty and the avatar keeps its
// default.
void GetRandomRivalIcon::SetGameInfo(const GameInfo& room) {
  LeagueUser real;
  real.id = kRealUserId;
  if (const Player* p = const_cast<GameInfo&>(room).GetRivalInfo()) {
    real.username = p->playerInfo.username;
    real.avatarId = p->playerInfo.avatarId;
  }
  engine::Log::Info("Устанавливаем противника: " + real.username);
  rival = real;
  if (RandomIconScroll* column = randomIconScroll.get()) column->SetUser(real);
}

void GetRandomRivalIcon::Stop(float stopTime) {
  if (RandomIconScroll* column = randomIconScroll.get()) column->Stop(stopTime);
}

// Handles one landing, then lets go of the column. A real rival shows 0 points, since his
// LeagueUser carries just an id, name and avatar from the room. OnRivalFound goes last, so its
// listeners see the card already filled.
void GetRandomRivalIcon::OnUserFound(const LeagueUser& user) {
  found_.reset();
  if (engine::Text* t = usernameText.get()) t->SetText(engine::EscapeRichText(user.username));
  const int points = user.IsReal() || !leagueGame ? 0 : user.GetPointByEvent(leagueGame->id);
  if (engine::Text* t = userPoints.get()) t->SetText(std::to_string(points));
  run = stopProcess = false;
  OnRivalFound.Invoke(user);
}

// ---- RandomRivalWindow ----

void RandomRivalWindow::Setup(const LeagueGame& game, bool create) {
  leagueGame = game;
  createRival = create;
  std::string text = Translate("duelDescription");
  const std::string time =
      engine::Format("<color=#FFFFFF>{0}</color>", CrabGameSettings::GetSettings().duelTime);
  // The first X&X becomes the duel time in white; a translation without the mark is shown
  // unchanged.
  if (size_t at = text.find("X&X"); at != std::string::npos) text.replace(at, 3, time);
  if (engine::Text* t = duelDescriptionText.get()) t->SetText(text);
}

// Setup comes first; without it the core tournament is used. The old room is cleared and gameFound
// reset before a join, or OnGameFound would refuse the new room. A real join needs both the
// setting and a backend.
void RandomRivalWindow::Show(Action onComplete) {
  if (engine::GameObject* s = swords.get()) s->transform().SetLocalScale({0, 0, 1});
  if (!leagueGame) leagueGame = LeagueGame{kCoreTournament, kCoreTournamentTitle};
  if (GetRandomRivalIcon* card = getRandomRivalIcon.get()) {
    card->SetupAndRun(*leagueGame, createRival);
    rivalFound_ = card->OnRivalFound.Subscribe(this, [this](const LeagueUser& u) { OnRivalFound(u); });
  }
  LeagueController* leagues = LeagueController::Find();
  if (LeagueUserPtr player = leagues ? leagues->GetPlayer() : nullptr)
    if (GetRandomRivalIcon* card = playerIcon.get()) card->SetUserInfo(*player, *leagueGame);
  duelConnect = std::make_shared<DuelConnect>();
  DuelProxy::gameInfo().reset();
  gameFound = false;
  if (MultiplayerSettings::GetSettings().IsRealDuelActive() && DuelProxy::Backend())
    JoinWithStoredProfile();
  else
    StartJustBotDuel();
  AnimateIcons();
  Win_Basic::Show(std::move(onComplete));
}

void RandomRivalWindow::JoinWithStoredProfile() {
  const PlayerProfile profile = PlayerProfile::Get();
  if (profile.IsPlayerProfileStoredInBackend()) {
    ConnectToRealDuel();
    return;
  }
  // The rival reads the player's name and avatar from the backend: store them first, or meet a
  // simulated rival.
  engine::Ref<RandomRivalWindow> self(this);
  profile.SavePlayerProfileToBackend([self](bool stored) {
    RandomRivalWindow* me = self.get();
    if (!me) return;
    if (stored)
      me->ConnectToRealDuel();
    else
      me->StartJustBotDuel();
  });
}

void RandomRivalWindow::AnimateIcons() {
  auto slide = [this](engine::GameObject* card, engine::GameObject* target) {
    if (card && target)
      engine::Tween::LocalMoveX(card, target->transform().localPosition().x, 0.3)
          .SetEase(engine::Ease::inExpo)
          .BindTo(this);
  };
  slide(getRandomRivalIcon ? getRandomRivalIcon->gameObject() : nullptr, targetRival.get());
  slide(playerIcon ? playerIcon->gameObject() : nullptr, targetPlayer.get());
}

void RandomRivalWindow::StartJustBotDuel() {
  engine::Ref<RandomRivalWindow> self(this);
  engine::Tween::DelayedCall(
      3,
      [self] {
        if (RandomRivalWindow* me = self.get()) me->StartBotDuel();
      },
      true, this);
}

// Joins with a word from the list, or an empty one without a list. When no room is found, the
// watchdog starts again as the new room opens: with a wait of 10, a room opened after 4 seconds is
// given until 14. The last two callbacks fall back to the simulated duel unless the player has
// left.
void RandomRivalWindow::ConnectToRealDuel() {
  const float wait = static_cast<float>(MultiplayerSettings::GetSettings().timeForWaitingDuel);
  // From the start of the join: a join that never brings a rival still ends in a duel.
  StartWatchdog(wait);
  std::string word;
  if (GetRandomWordFromList* list = wordList.get()) word = list->GetRandom();
  engine::Ref<RandomRivalWindow> self(this);
  duelConnect->Connect(
      word,
      [self](std::shared_ptr<GameInfo> room) {
        if (RandomRivalWindow* me = self.get()) me->OnGameFound(std::move(room));
      },
      [self, wait] {
        RandomRivalWindow* me = self.get();
        if (!me) return;
        MyDebug::Log(engine::Format("Комнат не найдено, создаём новую и ждём {0} секунд...", wait), kTag);
        me->StartWatchdog(wait);
      },
      [self] {
        if (RandomRivalWindow* me = self.get(); me && !me->playerLeftMatch) me->StartBotDuel();
      },
      [self] {
        if (RandomRivalWindow* me = self.get(); me && !me->playerLeftMatch && !me->startedGame)
          me->StartBotDuel();
      });
}

// Takes the first room and ignores later calls, also after the player left or a duel began. A
// second later the player is reported ready and the watchdog starts over.
void RandomRivalWindow::OnGameFound(std::shared_ptr<GameInfo> room) {
  if (gameFound || playerLeftMatch || startedGame) return;
  gameFound = true;
  gameInfo = room;
  MyDebug::Log("Найдена игра", kTag);
  duelConnect->StopListening();
  engine::Ref<RandomRivalWindow> self(this);
  engine::Tween::DelayedCall(
      1,
      [self] {
        RandomRivalWindow* me = self.get();
        // During that second the watchdog or the close button may have dropped the connection.
        if (!me || !me->duelConnect || !me->gameInfo || me->startedGame) return;
        // Subscribed before the player is set ready, or an answer that comes at once would be
        // missed.
        me->allReady_ = me->duelConnect->OnAllPlayersReady.Subscribe([self] {
          if (RandomRivalWindow* w = self.get()) w->AllReady();
        });
        me->duelConnect->PlayerSetReady(DuelProxy::GetPlayerId(), me->gameInfo->gameId);
        me->StartWatchdog(static_cast<float>(MultiplayerSettings::GetSettings().timeForWaitingDuel));
      },
      true, this);
}

void RandomRivalWindow::StartWatchdog(float time) {
  // One watchdog at a time: an older one left running would cut the new wait short.
  watchdog_.Kill();
  engine::Ref<RandomRivalWindow> self(this);
  watchdog_ = engine::Tween::DelayedCall(
      time,
      [self] {
        if (RandomRivalWindow* me = self.get(); me && !me->playerLeftMatch && !me->startedGame)
          me->StartBotDuel();
      },
      true, this);
}

// The ready subscription goes first, ahead of the DuelConnect it belongs to. A repeated call finds
// nothing left to drop, so OnDestroy may follow CloseButton or StartBotDuel.
void RandomRivalWindow::DropConnection() {
  allReady_.reset();
  if (duelConnect) duelConnect->StopListening();
  duelConnect.reset();
}

void RandomRivalWindow::AllReady() {
  if (startedGame) return;
  DropConnection();
  watchdog_.Kill();
  if (gameInfo) engine::Log::Info("GameInfo:" + gameInfo->ToJSON());
  if (GetRandomRivalIcon* card = getRandomRivalIcon.get(); card && gameInfo) {
    card->SetGameInfo(*gameInfo);
    card->Stop(1);
  }
  HideCloseButton();
  startedGame = true;
}

// Ends a failed or timed-out join, and also starts a plain simulated duel. The card still holds
// the league rival from SetupAndRun, so the column lands on him.
void RandomRivalWindow::StartBotDuel() {
  if (startedGame) return;
  MyDebug::Log("Игра не найдена, играем с ботом", kTag);
  watchdog_.Kill();
  if (MultiplayerSettings::GetSettings().IsRealDuelActive()) {
    DropConnection();
    DuelProxy::PlayerLeftLobby();
    // The simulated duel plays no room.
    DuelProxy::gameInfo().reset();
  }
  if (GetRandomRivalIcon* card = getRandomRivalIcon.get()) card->Stop(0);
  HideCloseButton();
  startedGame = true;
}

void RandomRivalWindow::OnRivalFound(const LeagueUser&) {
  rivalFound_.reset();
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::swordDraw);
  engine::GameObject* s = swords.get();
  if (!s) return;
  s->transform().SetLocalScale({5, 5, 1});
  engine::Tween::Scale(s, 1, 0.3).SetEase(engine::Ease::inQuad).BindTo(this);
  if (auto* group = s->GetComponent<engine::CanvasGroup>()) {
    group->alpha = 0;
    engine::Fade(group, 1, 0.3).SetEase(engine::Ease::inQuad).BindTo(this);
  }
}

void RandomRivalWindow::HideCloseButton() {
  if (engine::GameObject* close = closeButton.get()) close->SetActive(false);
}

// Cancels the search. playerLeftMatch makes the watchdog, OnGameFound and the two fallback
// callbacks of the join do nothing from here on. With real duels active the backend is told what
// was left: the match once a room was found, the lobby before that.
void RandomRivalWindow::CloseButton() {
  HideCloseButton();
  OnCancel.Invoke();
  Close();
  engine::Log::Info(engine::Format("CloseButton, gameFound: {0}", gameFound));
  playerLeftMatch = true;
  watchdog_.Kill();
  if (!MultiplayerSettings::GetSettings().IsRealDuelActive()) return;
  DropConnection();
  if (gameFound)
    DuelProxy::PlayerLeftMatch();
  else
    DuelProxy::PlayerLeftLobby();
}

void RandomRivalWindow::OnDestroy() {
  DropConnection();
}

}  // namespace tg
