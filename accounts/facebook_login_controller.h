// Facebook sign-in: a Facebook login with the public profile, then the backend user from its token (a
// plain sign-in, or a link to the current user), and the Facebook first name as the player's name. A
// component on the hub's object beside FirebaseController; the session is the SDK's.
#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace tg {

class FacebookLoginController final : public engine::Component {
 public:
  // The controller of the running hub; none before the backend's parts are added.
  static FacebookLoginController* Find();

  bool IsLogined() const;
  // Neither answers when the login itself is cancelled or refused.
  void Auth(std::function<void(bool)> onResult);
  void AuthAndLink(std::function<void(bool)> onResult);
  // The backend sign-in with the current access token, replacing the current user.
  void LoginToFirebase(std::function<void(bool)> onResult);
  void Logout();

 private:
  void Login(std::function<void()> onLoggedIn);
  void FetchName();
};

}  // namespace tg
