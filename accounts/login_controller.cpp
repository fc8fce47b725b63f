/*
 * Decides how the player is signed in to the backend and carries that sign-in out. Once the hub's
 * objects are set up, StartConnection restores the stored provider, starts the Play Games sign-in
 * and waits for the backend connection, which triggers one start-up decision. Credentials from the
 * game services arrive through AuthWithCredential, which links them to the current user or signs
 * in with them. The profile calls at the end need a current user. Callbacks that use the
 * controller hold a weak-style reference and drop the answer when it is gone.
 */
#include "accounts/login_controller.h"

#include "accounts/game_service_controller.h"
#include "core/analytics_controller.h"
#include "core/firebase_controller.h"
#include "core/game_manager.h"
#include "core/multiplayer_settings.h"
#include "core/my_debug.h"
#include "core/options.h"
#include "core/user_profile.h"
#include "engine/core/context_instance.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/json/json.h"
#include "engine/scene/game_object.h"

namespace tg {

namespace {

constexpr MyDebug::LogType kTag = MyDebug::LogType::multiplayer;

// The backend as the sign-in may use it: connected, with its handles.
platform::BackendSdk* Backend() {
  // Null until the backend is available, so each caller checks before use.
  return FirebaseController::isAvailable() ? FirebaseController::Instance()->Auth : nullptr;
}

void LogFault(const platform::BackendResult& result) {
  MyDebug::Log("Fault!", kTag);
  MyDebug::Log("FunctionsErrorCode! = " + result.errorCode, kTag);
}

// Compact JSON of a database or function answer; the text "null" for none.
std::string Compact(const engine::Json& value) {
  return engine::DumpCompact(value);
}

}  // namespace

const char* ToString(LoginProvider provider) {
  switch (provider) {
    case LoginProvider::none:
      return "none";
    case LoginProvider::googlePlayGames:
      return "googlePlayGames";
    case LoginProvider::facebook:
      return "facebook";
    case LoginProvider::appleGameCenter:
      return "appleGameCenter";
  }
  // Reached by a value outside the enum, which a cast from a stored number could produce.
  return "none";
}

LoginController* LoginController::Instance() {
  return engine::ContextInstance<LoginController>::Find();
}

void LoginController::Start() {
  engine::ContextInstance<LoginController>::Set(this);
  // A facade that is already set is kept; the search covers this controller's own object.
  if (!gameServiceController) gameServiceController = gameObject()->GetComponent<GameServiceController>();
  setupDone_ = GameManager::Instance().OnGameObjectsSetupCompleted().Subscribe(this, [this] {
    // Ends the subscription first, so the connection is started once even if the event comes
    // again.
    setupDone_.reset();
    StartConnection();
  });
}

void LoginController::OnDestroy() {
  engine::ContextInstance<LoginController>::Clear(this);
}

void LoginController::StartConnection() {
  IOptions* options = GameManager::Instance().Options();
  int stored = options ? options->GetValue<int>(OptionName::LoginProvider) : 0;
  // The stored number is checked before the cast: 2 is taken as it is, while 7 or -1 falls back to
  // none.
  loginProvider = stored >= 0 && stored <= 3 ? static_cast<LoginProvider>(stored) : LoginProvider::none;
  MyDebug::Log(engine::Format("Try to auth game service:{0}", ToString(loginProvider)), kTag);
  // The backend sign-in waits for this event, while the game service sign-in below starts at once.
  if (FirebaseController* firebase = FirebaseController::Instance()) {
    connected_ = firebase->OnConnected.Subscribe(this, [this] { OnConnected(); });
  }
  if (GameServiceController* games = gameServiceController.get()) games->JustAuth();
}

void LoginController::OnConnected() {
  MyDebug::Log("OnConnected", kTag);
  // A later reconnection must not repeat the start-up decision, so the subscription ends with the
  // first one.
  connected_.reset();
  // An exception from the decision is logged here and does not travel on into the event that
  // called us.
  try {
    StartupDecision();
  } catch (const std::exception& error) {
    engine::Log::Error(error.what());
  }
}

// A full account is left alone, whatever Play Games says. An anonymous user is raised to Play
// Games when that session exists and is otherwise kept; a new anonymous user is made only when
// there is neither a user nor a session. Without a user the anonymous argument has no effect.
StartupSignIn DecideStartupSignIn(bool hasUser, bool anonymous, bool playGamesSignedIn) {
  if (hasUser && !anonymous) return StartupSignIn::nothing;
  if (playGamesSignedIn) return StartupSignIn::playGames;
  return hasUser ? StartupSignIn::nothing : StartupSignIn::anonymous;
}

// Gives up quietly when the backend is switched off in the settings or not available.
void LoginController::StartupDecision() {
  if (!MultiplayerSettings::GetSettings().IsBackendActive()) return;
  platform::BackendSdk* backend = Backend();
  if (!backend) return;
  const auto& user = backend->currentUser();
  MyDebug::Log(engine::Format("Проверяем есть ли firebase user: {0}", user.has_value()), kTag);
  bool gpgs = IsLoginedGPGS();
  // The test of user comes before the field, because an empty optional must not be dereferenced.
  StartupSignIn action = DecideStartupSignIn(user.has_value(), user && user->isAnonymous, gpgs);
  if (user) {
    MyDebug::Log("User id: " + user->uid, kTag);
    MyDebug::Log("Провайдер: " + user->providerId, kTag);
    // Agrees with the decision, which is nothing for a full account; the switch below only sees an
    // anonymous user or none.
    if (!user->isAnonymous) return;
    MyDebug::Log("Firebase user - анонимный", kTag);
  } else {
    MyDebug::Log("Firebase user не создан", kTag);
  }
  MyDebug::Log(engine::Format("Проверим, есть логин в GPGS:{0}", gpgs), kTag);
  MyDebug::Log(gpgs ? "GPGS залогинен" : "GPGS не залогинен", kTag);
  switch (action) {
    case StartupSignIn::nothing:
      MyDebug::Log("Ничего не делаем.", kTag);
      break;
    case StartupSignIn::playGames:
      MyDebug::Log("Логинимся в firebase через GPGS", kTag);
      GPGSAuth();
      break;
    case StartupSignIn::anonymous:
      MyDebug::Log("Логинимся анонимно...", kTag);
      SignInAnonymously();
      break;
  }
}

// The result is only logged here; OnLoginSuccess is raised for credential sign-ins, not for this
// one.
void LoginController::SignInAnonymously() {
  platform::BackendSdk* backend = Backend();
  if (!backend) return;
  MyDebug::Log("Anonim auth...", kTag);
  // The SDK answers on the main thread, so the answer may touch the profile and windows directly.
  backend->SignInAnonymously([](const platform::BackendResult& result) {
    if (!result.ok) {
      MyDebug::Log(
          "SignInAnonymouslyAsync encountered an error: " + result.errorCode + ": " + result.errorMessage,
          kTag);
      return;
    }
    MyDebug::Log("Anonim auth got result", kTag);
    // A missing name or id reads as an empty string, so an answer without them still logs.
    MyDebug::Log("User signed in successfully: " + result.data.value("displayName", std::string()) + " (" +
                     result.data.value("uid", std::string()) + ")",
                 kTag);
  });
}

namespace {

const char* ProviderId(LoginProvider provider) {
  return provider == LoginProvider::facebook ? "facebook" : "playgames";
}

void LogSignedIn(const platform::BackendResult& result) {
  MyDebug::Log(engine::Format("User signed in successfully: {0} ({1})",
                              result.data.value("displayName", std::string()),
                              result.data.value("uid", std::string())),
               kTag);
}

}  // namespace

// Linking needs a user to link to, so without one a link request becomes a plain sign-in. With an
// anonymous user and link set, a successful link adds the credential to that same user.
void LoginController::AuthWithCredential(LoginProvider provider, const std::string& credential, bool link,
                                         std::function<void(bool)> onResult) {
  platform::BackendSdk* backend = Backend();
  if (!backend) return;
  if (!link || !backend->currentUser())
    return SignInWithCredential(provider, credential, std::move(onResult));
  engine::Ref<LoginController> self(this);
  backend->LinkWithCredential(
      ProviderId(provider), credential,
      [self, provider, credential, onResult](const platform::BackendResult& result) {
        LoginController* c = self.get();
        if (!c) return;
        if (result.ok) {
          LogSignedIn(result);
          c->OnLoginSuccess();
          if (onResult) onResult(true);
          return;
        }
        engine::Log::Error("LinkWithCredentialAsync encountered an error: " + result.errorMessage);
        // Only chooses whether the extra line is logged; the fallback below runs after every
        // failed link, whatever the provider or the error.
        bool alreadyLinked = result.errorMessage.find(
                                 "User has already been linked to the given provider.") != std::string::npos;
        if (provider == LoginProvider::facebook && alreadyLinked) {
          engine::Log::Error("Пользователь facebook уже залинкован в firebase, пробуем простой логин...");
        }
        // If the credential already belongs to another account, linking cannot succeed, and this
        // signs in to that account instead. onResult then hears the outcome of the sign-in, not of
        // the link.
        c->SignInWithCredential(provider, credential, onResult);
      });
}

void LoginController::SignInWithCredential(LoginProvider provider, const std::string& credential,
                                           std::function<void(bool)> onResult) {
  platform::BackendSdk* backend = Backend();
  if (!backend) return;
  engine::Ref<LoginController> self(this);
  backend->SignInWithCredential(
      ProviderId(provider), credential, [self, backend, onResult](const platform::BackendResult& result) {
        LoginController* c = self.get();
        if (!c) return;
        if (!result.ok) {
          engine::Log::Error("SignInWithCredentialAsync encountered an error: " + result.errorMessage);
          // Recognised by the message text, so the literal must match the SDK's wording exactly.
          // Only this error signs out of the backend; other failures leave the current session as
          // it is.
          if (result.errorMessage.find("An account already exists with the same email address but different "
                                       "sign-in credentials.") != std::string::npos) {
            engine::Log::Error("Пользователь с таким facebook уже зарегистрирован в firebase");
            engine::Log::Error("Выходим (sign out) из Firebase");
            backend->SignOut();
          }
          if (onResult) onResult(false);
          return;
        }
        LogSignedIn(result);
        // Raised before onResult, so its listeners have run by the time the caller hears of the
        // success.
        c->OnLoginSuccess();
        if (onResult) onResult(true);
      });
}

bool LoginController::IsLoginedGPGS() const {
  const GameServiceController* games = gameServiceController.get();
  // Without a game service the answer is false, which sends the start-up decision down the
  // anonymous or do-nothing path.
  return games && games->IsLogined();
}

void LoginController::GPGSAuth() {
  // AuthWithCredential raises OnLoginSuccess on a true result.
  if (GameServiceController* games = gameServiceController.get()) games->Auth({});
}

void LoginController::LogoutGPGS() {
  if (IAnalyticsController* analytics = GameManager::Instance().AnalyticsController())
    analytics->LogCustomEvent(AnalyticsEventName::logoutGPGS);
  if (GameServiceController* games = gameServiceController.get()) games->Logout();
  // Raised even when there is no game service or analytics, so listeners can rely on it.
  OnLogout();
}

// The number written here is read back by StartConnection at the next start, so the enum's values
// must not be renumbered.
void LoginController::StoreLoginProvider(LoginProvider provider) {
  loginProvider = provider;
  if (IOptions* options = GameManager::Instance().Options()) {
    options->SetValue<int>(OptionName::LoginProvider, static_cast<int>(provider), /*silent=*/true);
  }
}

// Without a backend user it answers false before returning; otherwise the answer comes with the
// function's result.
void LoginController::SetPlayerProfile(const PlayerProfileBackend& profile,
                                       std::function<void(bool)> onResult) {
  platform::BackendSdk* backend = Backend();
  if (!backend || !backend->currentUser()) {
    if (onResult) onResult(false);
    return;
  }
  MyDebug::Log("Обновляем профиль в БД...", kTag);
  engine::Json data = {{"username", profile.username},
                       {"avatarId", profile.avatarId},
                       {"userId", backend->currentUser()->uid}};
  engine::Ref<LoginController> self(this);
  backend->Call("setPlayerProfile", data, [self, onResult](const platform::BackendResult& result) {
    if (!result.ok) LogFault(result);
    // The fault is logged in either case, but onResult is skipped once the controller is gone,
    // since its owner may have gone too.
    if (self && onResult) onResult(result.ok);
  });
}

// onResult carries no success flag: it is called after a good read, a failed one or when there is
// no user, so the caller can simply go on.
void LoginController::GetMainInfo(std::function<void()> onResult) {
  platform::BackendSdk* backend = Backend();
  if (!backend || !backend->currentUser()) {
    if (onResult) onResult();
    return;
  }
  engine::Ref<LoginController> self(this);
  backend->GetValue("users/" + backend->currentUser()->uid,
                    [self, onResult](const platform::BackendResult& r) {
                      if (!self) return;
                      // A failed read counts as an empty one.
                      std::string json = r.ok ? Compact(r.data) : "";
                      MyDebug::Log("GetMainInfo:" + json, kTag);
                      // A user without a record reads as the text "null" and a failed read as an
                      // empty string; neither may reach the profile.
                      if (!json.empty() && json != "null") {
                        UserProfile profile = UserProfile::Get();
                        profile.UpdateProfile(json);
                      }
                      if (onResult) onResult();
                    });
}

// Refreshes the same profile as GetMainInfo, but through a backend function instead of a database
// read, and tells no caller when it is done. A failed call leaves the profile untouched.
void LoginController::UpdateUserInfo() {
  platform::BackendSdk* backend = Backend();
  if (!backend || !backend->currentUser()) return;
  MyDebug::Log("UpdateUserInfo...", kTag);
  engine::Json data = {{"userId", backend->currentUser()->uid}};
  engine::Ref<LoginController> self(this);
  backend->Call("getUserInfo", data, [self](const platform::BackendResult& result) {
    if (!self) return;
    if (!result.ok) {
      LogFault(result);
      return;
    }
    UserProfile profile = UserProfile::Get();
    profile.UpdateProfile(Compact(result.data));
  });
}

}  // namespace tg
