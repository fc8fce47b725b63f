// The Facebook SDK's login as the game uses it (its analytics side is FacebookSdk): a login with read
// permissions, the current access token, the logged-in state, a logout and the graph request of the first
// name. On the desktop the identity stand-in of our backend gives the session: the login asks the account and
// password of whoever answers `onLoginRequested` (the developer sign-in window) and signs in to the stand-in
// with them. The session lasts for the run.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/json.h"

namespace platform {

class FacebookLogin {
 public:
  struct AccessToken {
    std::string tokenString;  // the stand-in's credential of the provider "facebook"
    std::string userId;
    std::vector<std::string> permissions;
  };
  // The answer of a login: `error` empty when logged in, else what went wrong (empty too when cancelled).
  using LoginCallback = std::function<void(const std::string& error)>;

  static FacebookLogin& Current();

  bool IsLoggedIn() const { return token_.has_value(); }
  const std::optional<AccessToken>& currentAccessToken() const { return token_; }
  void LogInWithReadPermissions(std::vector<std::string> permissions, LoginCallback onDone);
  void LogOut();
  // "/me?fields=first_name": the dictionary of the logged-in user, none when logged out or for another path.
  void GraphRequest(const std::string& path, std::function<void(const std::optional<engine::Json>&)> onDone);

  // The desktop's login page: asked with the login under way, it ends it by CompleteLogin or CancelLogin.
  std::function<void()> onLoginRequested;
  bool LoginPending() const { return static_cast<bool>(pending_); }
  void CompleteLogin(const std::string& account, const std::string& password);
  void CancelLogin();

 private:
  void Finish(const std::string& error);

  std::optional<AccessToken> token_;
  std::string firstName_;
  std::vector<std::string> requested_;
  LoginCallback pending_;
};

}  // namespace platform
