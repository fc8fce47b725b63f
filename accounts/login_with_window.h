// The sign-in window (loginWithWindow): the backend user's and the providers' state, and one button per
// provider that signs in (linking to the current user when there is one) or logs out.
#pragma once

#include "accounts/login_controller.h"
#include "ui/win_basic.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tg {

class LoginWithWindow final : public Win_Basic {
 public:
  engine::Text* statusText = nullptr;
  engine::GameObject* facebookButton = nullptr;
  engine::GameObject* gpgsButton = nullptr;
  engine::Text* facebookCaption = nullptr;
  engine::Text* gpgsCaption = nullptr;

  void Show(Action onComplete) override;
  void FacebookButton();
  void GPGSButton();
  // The status lines and the captions by the current login states.
  void Refresh();

 private:
  void OnSignInResult(LoginProvider provider, bool ok);
};

void RegisterLoginWithWindow();

}  // namespace tg
