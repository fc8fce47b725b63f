/*
 * Chains a Facebook login into a backend sign-in and then copies the first name into the player
 * profile. Auth and AuthAndLink both pass through Login and hand the access token to
 * LoginController, the first as a plain sign-in, the second as a link. The answers come later
 * through callbacks, so those of the login and the sign-in hold an engine::Ref and check it before
 * using the controller. No login state is kept here.
 */
#include "accounts/facebook_login_controller.h"

#include "accounts/login_controller.h"
#include "core/game_manager.h"
#include "core/player_profile.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "platform/facebook_login.h"

namespace tg {

namespace {

platform::FacebookLogin& Sdk() {
  return platform::FacebookLogin::Current();
}

// Gives an empty string when the SDK holds no token.
std::string AccessTokenText() {
  const auto& token = Sdk().currentAccessToken();
  return token ? token->tokenString : std::string();
}

}  // namespace

FacebookLoginController* FacebookLoginController::Find() {
  GameManager* hub = GameManager::Find();
  return hub ? hub->gameObject()->GetComponent<FacebookLoginController>() : nullptr;
}

bool FacebookLoginController::IsLogined() const {
  return Sdk().IsLoggedIn();
}

void FacebookLoginController::Login(std::function<void()> onLoggedIn) {
  engine::Log::Info("Try to login with facebook...");
  Sdk().LogInWithReadPermissions({"public_profile"}, [self = engine::Ref<FacebookLoginController>(this),
                                                      onLoggedIn](const std::string& error) {
    if (!self) return;
    // Success is judged by the SDK's state, not by the error text. On failure onLoggedIn is not
    // called, so the chain ends here.
    if (!Sdk().IsLoggedIn()) {
      engine::Log::Info(error);
      engine::Log::Info("User cancelled login");
      return;
    }
    const auto& token = *Sdk().currentAccessToken();
    engine::Log::Info(token.userId);
    for (const std::string& permission : token.permissions) engine::Log::Info(permission);
    // Called without a check, so Login must be given a real function.
    onLoggedIn();
  });
}

void FacebookLoginController::Auth(std::function<void(bool)> onResult) {
  Login([self = engine::Ref<FacebookLoginController>(this), onResult] {
    if (FacebookLoginController* c = self.get()) c->LoginToFirebase(onResult);
  });
}

void FacebookLoginController::AuthAndLink(std::function<void(bool)> onResult) {
  Login([self = engine::Ref<FacebookLoginController>(this), onResult] {
    FacebookLoginController* c = self.get();
    LoginController* login = LoginController::Instance();
    // If the controller or LoginController is gone by now, onResult is not called either.
    if (!c || !login) return;
    login->CredentialSignIn(LoginProvider::facebook, AccessTokenText(), /*link=*/true,
                            [self, onResult](bool ok) {
                              // The name is fetched only after a successful sign-in. onResult does
                              // not wait for it, and is answered even if this controller has gone
                              // in the meantime.
                              if (FacebookLoginController* c = self.get(); c && ok) c->FetchName();
                              if (onResult) onResult(ok);
                            });
  });
}

void FacebookLoginController::LoginToFirebase(std::function<void(bool)> onResult) {
  LoginController* login = LoginController::Instance();
  if (!login) return;
  login->CredentialSignIn(LoginProvider::facebook, AccessTokenText(), /*link=*/false,
                          [self = engine::Ref<FacebookLoginController>(this), onResult](bool ok) {
                            if (FacebookLoginController* c = self.get(); c && ok) c->FetchName();
                            if (ok) engine::Log::Info("Invoke onResult..");
                            if (onResult) onResult(ok);
                          });
}

void FacebookLoginController::FetchName() {
  engine::Log::Error("Try to get facebook username...");
  // The callback uses no member, so it needs no reference to the controller.
  Sdk().GraphRequest("/me?fields=first_name", [](const std::optional<engine::Json>& answer) {
    // A missing answer, or one that is not an object, leaves the current name as it is.
    if (!answer || !answer->is_object()) return;
    const std::string name = answer->value("first_name", std::string());
    engine::Log::Error("On got username:" + name);
    PlayerProfile::Get().SetUsername(name);
  });
}

// Ends the Facebook session only; the backend user is not touched here.
void FacebookLoginController::Logout() {
  Sdk().LogOut();
}

}  // namespace tg
