/*
 * Signs the player in to Play Games, passes the credential on to the backend sign-in and keeps one
 * cloud save. Authenticate tries the kept session first and the sign-in window after it;
 * CredentialStep then fetches a server auth code and hands it to LoginController. Saves and loads
 * share a counter of open operations that drives the busy flag. Saves are held until a read has
 * succeeded in this run or the restore flag is stored. Played time lives in two parts, whole
 * seconds in the preferences and a remainder in memory that Update adds to.
 */
#include "accounts/google_play_games_controller.h"

#include <algorithm>
#include <cstdint>

#include "accounts/game_service_controller.h"
#include "accounts/login_controller.h"
#include "accounts/play_games_sign_in_window.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/my_debug.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"
#include "platform/play_games.h"

namespace tg {

namespace {

constexpr MyDebug::LogType kTag = MyDebug::LogType::multiplayer;

platform::PlayGames& Games() {
  return platform::PlayGames::Current();
}

}  // namespace

// Follows the chain from the sign-in to its facade to this controller; a missing link gives null,
// so callers must check.
GooglePlayGamesController* GooglePlayGamesController::Find() {
  LoginController* login = LoginController::Instance();
  GameServiceController* facade = login ? login->gameServiceController.get() : nullptr;
  return facade ? facade->googlePlayGamesController.get() : nullptr;
}

void GooglePlayGamesController::Update() {
  // Unscaled time goes on counting while the game's time scale is slowed or zero.
  unsavedPlayedSeconds_ += engine::Engine::Current().time().unscaledDeltaTime;
}

// Adds the stored seconds and the remainder: 90 stored and 1.25 unsaved give 91250. A negative
// stored value counts as 0, and the 64-bit factor keeps the product from overflowing an int.
long long GooglePlayGamesController::PlayedTimeMs() const {
  return 1000LL * std::max(0, engine::PlayerPrefs::GetInt(kPlayedTimeKey, 0)) +
         static_cast<long long>(unsavedPlayedSeconds_ * 1000);
}

// Splits the total so that PlayedTimeMs still adds up to it: 91250 stores 91 and leaves 0.25.
// Seconds beyond the int range stay in the remainder instead of wrapping.
void GooglePlayGamesController::StorePlayedTime(long long ms) {
  const long long seconds = std::min<long long>(ms / 1000, INT32_MAX);
  engine::PlayerPrefs::SetInt(kPlayedTimeKey, static_cast<int>(seconds));
  unsavedPlayedSeconds_ = static_cast<double>(ms - seconds * 1000) / 1000;
}

bool GooglePlayGamesController::IsLogined() const {
  return Games().IsAuthenticated();
}

void GooglePlayGamesController::Init() {
  engine::Log::Info("Play Games init...");
}

void GooglePlayGamesController::GPGSActivate() {
  engine::Log::Info("Activate PlayGamesPlatform");
}

// The answer may come before this returns: at once for a kept session or a refusal, later when the
// window is shown.
void GooglePlayGamesController::Authenticate(bool interactive,
                                             std::function<void(bool, const std::string&)> onResult) {
  if (Games().AuthenticateSilently()) return onResult(true, "Success");
  if (!interactive) return onResult(false, "SignInRequired");
  // The desktop's sign-in interface is a developer window: it never comes up in the middle of the
  // start-up's own questions (privacy, age), and outside developer mode not at all.
  engine::Ref<GooglePlayGamesController> self(this);
  // The hub check comes first, so the window is not even asked for during start-up; both refusals
  // end in DeveloperError below.
  bool shown = GameManager::Instance().IsInitiliazed() &&
               PlayGamesSignInWindow::Show([self, onResult](const std::string& status) {
                 // The window can outlast this controller; its answer is then dropped.
                 if (self) onResult(status == "Success", status);
               });
  if (!shown) onResult(false, "DeveloperError");
}

// Opens the Play Games session only. The backend sign-in is a separate step, which Auth and
// AuthAndLink take.
void GooglePlayGamesController::JustAuth() {
  engine::Log::Info("Play Games just auth...");
  GPGSActivate();
  bool ok = Games().AuthenticateSilently();
  MyDebug::Log(engine::Format("Play Games auth success:{0}", ok), kTag);
  if (!ok) ManuallyAuth();
}

void GooglePlayGamesController::ManuallyAuth() {
  Authenticate(true, [](bool, const std::string& status) {
    engine::Log::Info("manually GPGS auth status: " + status);
  });
}

void GooglePlayGamesController::AlterAuth() {
  Authenticate(true,
               [](bool, const std::string& status) { engine::Log::Info("GPGS auth status: " + status); });
}

void GooglePlayGamesController::Auth(std::function<void(bool)> onResult) {
  engine::Log::Error("Play Games auth...");
  engine::Ref<GooglePlayGamesController> self(this);
  Authenticate(true, [self, onResult](bool ok, const std::string&) {
    MyDebug::Log(engine::Format("Play Games auth success:{0}", ok), kTag);
    // From here onResult belongs to the backend step and hears its outcome.
    if (ok && self) self->AuthWithFirebase(onResult);
  });
}

void GooglePlayGamesController::AuthAndLink(std::function<void(bool)> onResult) {
  MyDebug::Log("Play Games auth and link...", kTag);
  engine::Ref<GooglePlayGamesController> self(this);
  Authenticate(true, [self, onResult](bool ok, const std::string&) {
    MyDebug::Log(engine::Format("Play Games auth success:{0}", ok), kTag);
    if (!ok || !self) return;
    engine::Log::Info("Try to link to Firebase...");
    // True asks for the credential to be attached to the current backend user, which keeps that
    // user's account, where Auth signs in with it.
    self->CredentialStep(true, onResult);
  });
}

void GooglePlayGamesController::AuthWithFirebase(std::function<void(bool)> onResult) {
  engine::Log::Info("Try to connect with Firebase...");
  CredentialStep(false, std::move(onResult));
}

void GooglePlayGamesController::CredentialStep(bool link, std::function<void(bool)> onResult) {
  // The server auth code, refreshed each time, becomes the backend credential of the provider.
  Games().RequestServerAuthCode([link, onResult](const std::string& credential, const std::string& status) {
    // Looked up when the code arrives, not when it was requested, since the sign-in may be gone by
    // then.
    LoginController* login = LoginController::Instance();
    if (credential.empty() || !login) {
      engine::Log::Error("Play Games server auth code: " + status);
      if (onResult) onResult(false);
      return;
    }
    login->AuthWithCredential(LoginProvider::googlePlayGames, credential, link, onResult);
  });
}

// Either condition releases the saves: a read completed in this run, or a non-zero restore flag
// from an earlier one.
bool GooglePlayGamesController::SavesHeld() const {
  return !loadCompleted_ && engine::PlayerPrefs::GetInt(GameStateTools::kLoadFromCloudKey, 0) == 0;
}

void GooglePlayGamesController::SaveToCloud(const std::string& text) {
  engine::Log::Info("Сохраняем прогресс в облако.");
  if (!IsLogined()) {
    engine::Log::Info("GPGS не активен.");
    return;
  }
  if (SavesHeld()) {
    engine::Log::Info("Облачное сохранение отложено: облако ещё не прочитано.");
    return;
  }
  // The played time so far is this install's from now on, whether or not the commit gets through.
  const long long played = PlayedTimeMs();
  // Folds the remainder into the stored seconds, so the time sent with the save is also the time
  // kept here.
  StorePlayedTime(played);
  // A count rather than a plain flag, because saves may overlap: with two open, the first answer
  // takes it from 2 to 1 and the busy flag stays true.
  ++openOperations_;
  isLoadingCloudDataProcess = true;
  engine::Ref<GooglePlayGamesController> self(this);
  Games().CommitSavedGame(kSaveName, text, played, [self](const platform::SavedGameAnswer& answer) {
    if (!answer.ok()) engine::Log::Warning("Error Saving " + answer.status);
    if (GooglePlayGamesController* c = self.get()) c->isLoadingCloudDataProcess = --c->openOperations_ > 0;
  });
}

void GooglePlayGamesController::LoadFromCloud(std::function<void(const std::string&)> afterLoad) {
  // A load does not start while another operation is open, and afterLoad is not called then.
  if (!IsLogined() || isLoadingCloudDataProcess) return;
  ++openOperations_;
  isLoadingCloudDataProcess = true;
  engine::Log::Info("Loading game progress from the cloud.");
  engine::Ref<GooglePlayGamesController> self(this);
  Games().ReadSavedGame(kSaveName, [self, afterLoad](const platform::SavedGameAnswer& answer) {
    GooglePlayGamesController* c = self.get();
    if (!c) return;
    // Lowered before the status is looked at, so that each outcome closes the operation and
    // afterLoad may start a new one.
    c->isLoadingCloudDataProcess = --c->openOperations_ > 0;
    // The backend could not be asked: the saved game was never opened, and the saves stay held.
    if (answer.status == "TimeoutError" || answer.status == "AuthenticationError") {
      engine::Log::Warning("Error opening Saved Game " + answer.status);
      return;
    }
    // Other failures still reach afterLoad, with an empty text, but loadCompleted_ stays as it
    // was, so they do not release held saves.
    if (!answer.ok()) {
      engine::Log::Warning("Error reading Saved Game " + answer.status);
      if (afterLoad) afterLoad("");
      return;
    }
    // Set before afterLoad runs, so a save made from inside it is no longer held. An empty saved
    // game counts as read too.
    c->loadCompleted_ = true;
    if (answer.data.empty()) engine::Log::Info("No Data saved to the cloud");
    c->loadedData = answer.data;
    c->loadedPlayedTimeMs_ = answer.playedTimeMs;
    if (afterLoad) afterLoad(answer.data);
  });
}

void GooglePlayGamesController::TakeLoadedPlayedTime() {
  // The longer time wins: 50000 here and 120000 loaded give 120000. Before a successful read the
  // loaded time is 0 and the total stays the same.
  StorePlayedTime(std::max(PlayedTimeMs(), loadedPlayedTimeMs_));
}

void GooglePlayGamesController::ShowSelectUI() {
  if (!IsLogined()) return;
  // Reads without touching loadCompleted_ or loadedData, so looking at the save does not release
  // held ones.
  Games().ReadSavedGame(kSaveName, [](const platform::SavedGameAnswer& answer) {
    engine::Log::Info(engine::Format("Select saved game: {0} {1} bytes, played {2} ms, status:{3}", kSaveName,
                                     answer.data.size(), answer.playedTimeMs, answer.status));
  });
}

}  // namespace tg
