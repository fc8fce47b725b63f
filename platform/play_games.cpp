/*
 * Holds one game identity, made of account, display name and session, and mirrors it in the
 * session file. SignIn fills it, SignOut empties it, and Keep brings the file in line with memory
 * after either. Saved-game calls take two steps: RequestServerAuthCode turns the kept session into
 * a credential, and the read or write then goes out with it. A failure in the first step ends the
 * call with that step's status.
 */
#include "platform/play_games.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "platform/backend_sdk.h"
#include "platform/private_file.h"

namespace platform {

namespace {

// Folds backend error codes into the status names; a code not listed here becomes "InternalError".
std::string StatusOf(const BackendResult& result) {
  if (result.ok) return "Success";
  if (result.errorCode == "DeadlineExceeded" || result.errorCode == "Unavailable") return "TimeoutError";
  if (result.errorCode == "Unauthenticated" || result.errorCode == "InvalidArgument") {
    return "AuthenticationError";
  }
  return "InternalError";
}

}  // namespace

PlayGames::PlayGames(engine::Engine& engine) : engine_(engine) {
  UseSessionFile(engine.dataDir().empty() ? "" : engine.dataDir() + "/playgames_session.json");
}

PlayGames& PlayGames::Current() {
  return engine::Engine::Current().Service<PlayGames>();
}

// Memory is emptied first, so the identity of the previous file cannot carry over when the new one
// is absent or unreadable.
void PlayGames::UseSessionFile(std::string file) {
  sessionFile_ = std::move(file);
  account_.clear();
  displayName_.clear();
  session_.clear();
  if (sessionFile_.empty()) return;
  if (auto doc = ReadPrivateJson(sessionFile_)) {
    account_ = doc->value("account", std::string());
    displayName_ = doc->value("displayName", std::string());
    session_ = doc->value("session", std::string());
    // A session is no use without its account, so a document with just one of the two counts as
    // signed out.
    if (account_.empty() || session_.empty()) session_.clear();
  }
}

// Goes through the engine this object was built with, whichever engine is current when a callback
// runs.
BackendSdk& PlayGames::Sdk() const {
  return engine_.Service<BackendSdk>();
}

void PlayGames::Keep() {
  if (sessionFile_.empty()) return;
  // An empty session deletes the file, so a sign-out also holds for the next run.
  if (session_.empty()) {
    std::remove(sessionFile_.c_str());
    return;
  }
  WritePrivateJson(sessionFile_,
                   {{"account", account_}, {"displayName", displayName_}, {"session", session_}});
}

bool PlayGames::AuthenticateSilently() {
  return IsAuthenticated();
}

void PlayGames::SignIn(const std::string& account, const std::string& password,
                       std::function<void(const std::string&)> onDone) {
  Sdk().ProviderSignIn(kProvider, account, password, "", [this, onDone](const BackendResult& result) {
    // A refused sign-in changes nothing here: an identity signed in earlier stays, in memory and
    // in the file.
    if (result.ok) {
      account_ = result.data.value("account", std::string());
      displayName_ = result.data.value("displayName", std::string());
      session_ = result.data.value("session", std::string());
      Keep();
    }
    if (onDone) onDone(StatusOf(result));
  });
}

void PlayGames::SignOut() {
  account_.clear();
  displayName_.clear();
  session_.clear();
  Keep();
}

void PlayGames::RequestServerAuthCode(std::function<void(const std::string&, const std::string&)> onDone) {
  if (!IsAuthenticated()) {
    if (onDone) onDone("", "AuthenticationError");
    return;
  }
  // Only "Unauthenticated" ends the session. After a timeout, for example, it is kept and the same
  // request can be tried again.
  Sdk().ResumeProviderSession(kProvider, session_, [this, onDone](const BackendResult& result) {
    // A session the backend no longer knows is signed out here too.
    if (!result.ok && result.errorCode == "Unauthenticated") SignOut();
    // Any sign-out has already happened, so onDone sees the current IsAuthenticated().
    if (onDone) onDone(result.ok ? result.data.value("credential", std::string()) : "", StatusOf(result));
  });
}

void PlayGames::CommitSavedGame(const std::string& name, const std::string& data, long long playedTimeMs,
                                std::function<void(const SavedGameAnswer&)> onDone) {
  RequestServerAuthCode(
      [this, name, data, playedTimeMs, onDone](const std::string& credential, const std::string& status) {
        // An empty credential means the first step failed, and nothing is sent to the saved-game
        // store.
        if (credential.empty()) {
          if (onDone) onDone({status});
          return;
        }
        Sdk().WriteProviderSavedGame(kProvider, credential, name, data, playedTimeMs,
                                     [onDone](const BackendResult& result) {
                                       SavedGameAnswer answer{StatusOf(result)};
                                       answer.playedTimeMs = result.data.value("playedTime", 0LL);
                                       if (onDone) onDone(answer);
                                     });
      });
}

void PlayGames::ReadSavedGame(const std::string& name, std::function<void(const SavedGameAnswer&)> onDone) {
  RequestServerAuthCode([this, name, onDone](const std::string& credential, const std::string& status) {
    if (credential.empty()) {
      if (onDone) onDone({status});
      return;
    }
    Sdk().ReadProviderSavedGame(kProvider, credential, name, [onDone](const BackendResult& result) {
      SavedGameAnswer answer{StatusOf(result)};
      // A missing save is no error: the status is "Success", with empty data and a played time of
      // 0.
      if (result.ok && result.data.value("found", false)) {
        answer.data = result.data.value("data", std::string());
        answer.playedTimeMs = result.data.value("playedTime", 0LL);
      }
      if (onDone) onDone(answer);
    });
  });
}

}  // namespace platform
