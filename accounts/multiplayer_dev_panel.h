// Developer aids of the multiplayer side (developer mode only, window multiplayerDevWindow): the two
// multiplayer switches of the device, sign-ins and logouts by hand, and the match backend's test window.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace tg {

class MultiplayerDevPanel final : public engine::Component {
 public:
  engine::Text* backendButtonText = nullptr;
  engine::Text* duelButtonText = nullptr;

  void OnEnable() override { UpdateButtonState(); }
  void UpdateButtonState();
  void SwitchBackendButton();
  void SwitchRealDuelButton();
  // The match backend's test window.
  void OpenBackendHarness();
};

class LoginDevWindow final : public engine::Component {
 public:
  void FirebaseLogout();
  void GPGSLogout();
  void GPGSLogin();
  void FacebookLogin();
  void FacebookLogout();
  void FacebookAuthAndLink();
};

void RegisterMultiplayerDevWindow();

}  // namespace tg
