/*
 * Watches the lobby while a user is signed in and shows a temporary duel button when new games
 * appear. Sign-in is polled every frame; a login starts one read that records the games already
 * there, and only then is a continuous listener attached. Later lobby values are compared with
 * that record, and new ids raise one event, to which the button component subscribes. `reading_`,
 * `lobbyListenerIsActive` and `lobbyRef` together keep a second start from doubling the listener.
 */
#include "duels/lobby_listener.h"

#include <algorithm>

#include "core/battle_settings.h"
#include "core/game_manager.h"
#include "duels/battle_backend.h"
#include "engine/core/context_instance.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "ui/sound_manager.h"
#include "ui/ui_animator.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {

LobbyListener* LobbyListener::Instance() {
  return engine::ContextInstance<LobbyListener>::Find();
}

void LobbyListener::Awake() {
  engine::ContextInstance<LobbyListener>::Set(this);
  LOBBY_PATH = BattleBackend::LOBBY_PATH;
}

void LobbyListener::Start() {
  FollowSignIn();
}

void LobbyListener::Update() {
  FollowSignIn();
}

void LobbyListener::FollowSignIn() {
  if (off) return;
  const bool signedIn = !BattleBackend::UserId().empty();
  // Only a change of state acts. The remembered state begins as signed out, so a user already
  // present at `Start` counts as a login, while starting without one triggers nothing.
  if (signedIn == signedIn_) return;
  signedIn_ = signedIn;
  if (signedIn)
    OnLogin();
  else
    OnLogout();
}

void LobbyListener::OnDestroy() {
  BattleBackend::Unlisten(lobbyRef);
  lobbyRef = 0;
  engine::ContextInstance<LobbyListener>::Clear(this);
}

std::string LobbyListener::Language() {
  GameManager* hub = GameManager::Find();
  return hub ? ToString(hub->GameLanguage()) : "Russian";
}

int LobbyListener::AddNewGames(const engine::Json& lobby, const std::string& language,
                               std::vector<std::string>& seen) {
  if (!lobby.is_object()) return 0;
  int added = 0;
  for (const auto& [id, game] : lobby.items()) {
    if (!game.is_object()) continue;
    const auto lang = game.find("language");
    if (lang == game.end() || !lang->is_string() || lang->get<std::string>() != language) continue;
    // Games of another language were skipped above without being recorded, so they count as new if
    // the player later switches to that language.
    if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
    seen.push_back(id);
    ++added;
  }
  return added;
}

void LobbyListener::OnLogin() {
  engine::Log::Info("OnLogin");
  if (off) return;
  if (lobbyListenerIsActive) {
    engine::Log::Info("lobbyListenerIsActive already");
    return;
  }
  if (BattleSettings::GetSettings().DoesListenToLobby()) StartListenToLobby();
}

void LobbyListener::OnLogout() {
  if (lobbyListenerIsActive) StopListenToLobby();
}

void LobbyListener::StartListenToLobby() {
  // `lobbyListenerIsActive` turns true only when the reply arrives; until then `reading_` is what
  // blocks a second read.
  if (off || !BattleSettings::GetSettings().enableLobbyListener || lobbyListenerIsActive || reading_) return;
  engine::Ref<LobbyListener> self(this);
  ListenToLobby([self](bool ok) {
    // Only a read that succeeded listens on; a failed one may be tried again at the next start.
    if (LobbyListener* l = self.get()) l->lobbyListenerIsActive = ok;
  });
}

void LobbyListener::ListenToLobby(std::function<void(bool)> onResult) {
  // Leaving here does not call `onResult` and does not set `reading_`, so a later start can still
  // try.
  if (!BattleBackend::Available()) return;
  engine::Log::Info("Начинаем слушать лобби...");
  reading_ = true;
  engine::Ref<LobbyListener> self(this);
  BattleBackend::GetValue(
      LOBBY_PATH, [self, onResult](bool ok, const engine::Json& value, const std::string& error) {
        LobbyListener* l = self.get();
        if (!l) return;
        l->reading_ = false;
        if (!ok) {
          engine::Log::Error("Error:" + error);
          if (onResult) onResult(false);
          return;
        }
        engine::Log::Info("Server responded.");
        // The count is ignored on purpose: games already waiting at login become known without
        // raising a notice.
        AddNewGames(value, Language(), l->lobbyGames);
        // The result is reported before the listener is attached, because `OnLobbyValueChanged`
        // drops values while `lobbyListenerIsActive` is false. In the other order, a value
        // delivered immediately would be lost.
        if (onResult) onResult(true);
        BattleBackend::Unlisten(l->lobbyRef);
        l->lobbyRef = BattleBackend::Listen(l->LOBBY_PATH, [self](const engine::Json& lobby) {
          if (LobbyListener* me = self.get()) me->OnLobbyValueChanged(lobby);
        });
      });
}

void LobbyListener::OnLobbyValueChanged(const engine::Json& lobby) {
  if (!lobbyListenerIsActive) return;
  // With the player's switch off the games still count as seen, so turning it on announces none of them.
  const bool added = AddNewGames(lobby, Language(), lobbyGames) > 0;
  // One event is raised per lobby value, however many games it added: with a and b seen, a value
  // holding a, b, c and d raises it once.
  if (added && BattleSettings::PlayerListensToLobby()) OnLobbyUpdate.Invoke();
}

void LobbyListener::StopListenToLobby() {
  engine::Log::Info("Перестаём слушать лобби...");
  if (lobbyRef == 0) return;
  BattleBackend::Unlisten(lobbyRef);
  lobbyRef = 0;
  lobbyListenerIsActive = false;
}

// ---- ListenerDuelButton ----

void ListenerDuelButton::Start() {
  if (LobbyListener* lobby = LobbyListener::Instance())
    update_ = lobby->OnLobbyUpdate.Subscribe(this, [this] { OnLobbyUpdate(); });
  // The configured time replaces the field's default.
  showTime = static_cast<float>(BattleSettings::GetSettings().timeToShowLobbyNotificationInSec);
}

void ListenerDuelButton::OnDestroy() {
  update_.reset();
}

void ListenerDuelButton::OnLobbyUpdate() {
  // Updates that come while the button is out are dropped; they neither queue nor extend the time.
  if (buttonIsShown) return;
  buttonIsShown = true;
  MoveButton();
}

void ListenerDuelButton::MoveButton() {
  if (engine::CanvasGroup* group = messageCanvasGroup.get()) {
    group->alpha = 0;
    engine::Ref<engine::CanvasGroup> ref(group);
    // With a `showTime` of 3 the message fades in until 0.5 s, holds for 1.5 s and is gone at 2.5
    // s, before the button's second move at 3 s. The fades take 1 s in total, so this order holds
    // for times above 2 s.
    const float hold = showTime * 0.5f;
    engine::Fade(group, 1, 0.5)
        .OnComplete([ref, hold] {
          if (engine::CanvasGroup* g = ref.get())
            engine::Fade(g, 0, 0.5).SetDelay(hold).BindTo(g->gameObject());
        })
        .BindTo(group->gameObject());
  }
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::lobbyNotification, 0.2f);
  if (UIAnimation::UIMove* mover = uiMover.get()) mover->Play();
  engine::Ref<ListenerDuelButton> self(this);
  // The mover plays once at the start and once more here. The flag is cleared only with the second
  // play, so another notice cannot start the mover in between.
  engine::Tween::DelayedCall(showTime, [self] {
    ListenerDuelButton* b = self.get();
    if (!b) return;
    if (UIAnimation::UIMove* mover = b->uiMover.get()) mover->Play();
    b->buttonIsShown = false;
  }).BindTo(this);
}

void ListenerDuelButton::PressDuelButton() {
  if (engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::battleWindow))
    WindowsManager::instance().CreateWindow(content).Show();
}

}  // namespace tg
