// The player's identity in the backend. At start-up, once the backend is connected and switched on, it
// signs the player in without asking (anonymously while no provider session is there); it also writes the
// public profile through "setPlayerProfile" and reads the duel record from "users/<uid>" or
// "getUserInfo". Every answer is handled on the main thread.
#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tg {

class GameServiceController;

enum class LoginProvider { none = 0, googlePlayGames = 1, facebook = 2, appleGameCenter = 3 };
const char* ToString(LoginProvider provider);

// What the start-up does with the backend user it finds and the Play Games session.
enum class StartupSignIn { nothing, playGames, anonymous };
StartupSignIn DecideStartupSignIn(bool hasUser, bool anonymous, bool playGamesSignedIn);

// The public profile as the backend receives it.
struct PlayerProfileBackend {
  std::string username;
  int avatarId = 0;
};

class LoginController final : public engine::Component {
 public:
  // The controller of the running scene (the last one started); none before.
  static LoginController* Instance();

  void Start() override;
  void OnDestroy() override;

  void StoreLoginProvider(LoginProvider provider);
  // The Facebook session comes with its sign-in component; until then it is never there.
  bool IsLoginedFacebook() const { return false; }

  // The backend's step of a provider sign-in, for the Play Games and Facebook components: links the
  // provider's credential to the current user (falling back to a plain sign-in when that is refused) or
  // signs in with it, replacing the current user. On success raises OnLoginSuccess; `onResult` hears the
  // outcome. Both on the main thread.
  void AuthWithCredential(LoginProvider provider, const std::string& credential, bool link,
                          std::function<void(bool)> onResult);

  void SetPlayerProfile(const PlayerProfileBackend& profile, std::function<void(bool)> onResult);
  void GetMainInfo(std::function<void()> onResult);
  void UpdateUserInfo();

  // Play Games: its facade, its session, its sign-in to the backend (OnLoginSuccess on success) and its
  // logout, which leaves the Play Games session as it is.
  engine::Ref<GameServiceController> gameServiceController;
  bool IsLoginedGPGS() const;
  void GPGSAuth();
  void LogoutGPGS();

  LoginProvider loginProvider = LoginProvider::none;
  // Raised on the main thread when a provider sign-in to the backend succeeded.
  engine::Event<> OnLoginSuccess;
  engine::Event<> OnLogout;

 private:
  void StartConnection();
  void OnConnected();
  void StartupDecision();
  void SignInAnonymously();
  void SignInWithCredential(LoginProvider provider, const std::string& credential,
                            std::function<void(bool)> onResult);

  engine::Subscription setupDone_;
  engine::Subscription connected_;
};

}  // namespace tg
