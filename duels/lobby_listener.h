// The notice that a rival waits: after sign-in the lobby list of the match backend is watched, and a new
// game of the player's language raises OnLobbyUpdate, which slides a duel button into view for a while.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/json/json.h"
#include "engine/scene/component.h"

namespace engine {
class CanvasGroup;
}

namespace tg {

namespace UIAnimation {
class UIMove;
}

class LobbyListener final : public engine::Component {
 public:
  static LobbyListener* Instance();

  std::string LOBBY_PATH;
  long lobbyRef = 0;
  std::vector<std::string> lobbyGames;  // seen games of the player's language; never cleared
  bool lobbyListenerIsActive = false;
  bool off = false;
  engine::Event<> OnLobbyUpdate;  // not while the player has switched lobby notices off

  // Adds the lobby's games of `language` not yet in `seen`; how many were added. An entry without a
  // language is no game of any language.
  static int AddNewGames(const engine::Json& lobby, const std::string& language,
                         std::vector<std::string>& seen);

  void OnLogin();
  void OnLogout();
  void StartListenToLobby();
  void StopListenToLobby();
  // Reads the lobby once; `onResult` hears whether the read succeeded.
  void ListenToLobby(std::function<void(bool)> onResult);
  void OnLobbyValueChanged(const engine::Json& lobby);

  // A sign-in counts as a login and a sign-out as a logout, whenever they land: the start-up's own
  // sign-in comes after the menu is built.
  void FollowSignIn();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static std::string Language();
  bool reading_ = false;
  bool signedIn_ = false;
};

class ListenerDuelButton final : public engine::Component {
 public:
  engine::Ref<UIAnimation::UIMove> uiMover;
  engine::Ref<engine::CanvasGroup> messageCanvasGroup;
  bool buttonIsShown = false;
  float showTime = 3;

  void OnLobbyUpdate();
  void MoveButton();
  void PressDuelButton();

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Subscription update_;
};

}  // namespace tg
