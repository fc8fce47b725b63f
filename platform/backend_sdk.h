// The backend's SDK: one WebSocket connection to the game's server (tideglass-server) that carries
// sign-in, callable functions, one-time reads, value listeners and saved games. The connection and every
// request run on a thread of the SDK's own; every answer and every listener value is delivered on the
// main thread (the engine's job queue), and every request ends within its deadline, by default 10 s,
// with the error DeadlineExceeded when the server has not answered by then.
//
// Settings: <data folder>/backend.json, {"url": "ws://127.0.0.1:5001/ws", "deadlineSeconds": 10}.
// The signed-in user stays signed in across runs: its refresh token is kept in
// <data folder>/backend_session.json, readable by this user only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/json.h"

namespace engine {
class Engine;
}

namespace platform {

struct BackendSettings {
  std::string url = "ws://127.0.0.1:5001/ws";
  double deadlineSeconds = 10;
  std::string sessionFile;  // empty: the user is forgotten when the run ends
  // The status probe of the server backend.json names ("http://HOST:PORT/getStatus"); empty without one,
  // so the remote settings' probe address holds.
  std::string statusUrl;

  static BackendSettings Load(const std::string& dataDir);
};

struct BackendResult {
  bool ok = false;
  engine::Json data;
  // The error code's name ("DeadlineExceeded", "Unavailable", "PermissionDenied", ...) and the server's
  // text; the linking errors' texts are the ones the sign-in flows compare.
  std::string errorCode;
  std::string errorMessage;
};
using BackendCallback = std::function<void(const BackendResult&)>;

struct BackendUser {
  std::string uid;
  std::string providerId;  // "Firebase" for an anonymous user, else the provider of the last sign-in
  std::vector<std::string> providers;
  std::string displayName;
  bool isAnonymous = true;
};

enum class DependencyStatus { Available, UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);

class BackendSdk {
 public:
  explicit BackendSdk(engine::Engine& engine);
  ~BackendSdk();
  BackendSdk(const BackendSdk&) = delete;
  BackendSdk& operator=(const BackendSdk&) = delete;

  // The SDK of the current engine context, set up from the data folder's backend.json.
  static BackendSdk& Current();
  // Replaces the settings (tests); drops the connection, keeps no user.
  void Configure(BackendSettings settings);
  const BackendSettings& settings() const { return settings_; }

  // Connects (and renews a kept user's token); Available once the server answered.
  void CheckDependencies(std::function<void(DependencyStatus)> onDone);

  // The signed-in user as the main thread last heard of it; none before any sign-in.
  const std::optional<BackendUser>& currentUser() const { return user_; }
  void SignInAnonymously(BackendCallback onDone);
  // The desktop's identity stand-in for the two providers: an account name and password give a
  // credential of that provider.
  void ProviderSignIn(const std::string& provider, const std::string& account, const std::string& password,
                      const std::string& email, BackendCallback onDone);
  // A fresh credential of a provider session that ProviderSignIn gave ("session" of its answer).
  void ResumeProviderSession(const std::string& provider, const std::string& session, BackendCallback onDone);
  // Replaces the current user with the credential's account.
  void SignInWithCredential(const std::string& provider, const std::string& credential,
                            BackendCallback onDone);
  // Adds the credential to the current user, whose uid stays.
  void LinkWithCredential(const std::string& provider, const std::string& credential, BackendCallback onDone);
  void SignOut();

  void Call(const std::string& function, const engine::Json& data, BackendCallback onDone);
  void GetValue(const std::string& path, BackendCallback onDone);
  // `onValue` hears the value at once and on each change, until Unlisten; an ok of false reports a
  // refused listener. Returns the listener's id.
  long Listen(const std::string& path, BackendCallback onValue);
  void Unlisten(long listenerId);

  void WriteSavedGame(const std::string& name, const std::string& data, long long playedTimeMs,
                      BackendCallback onDone);
  void ReadSavedGame(const std::string& name, BackendCallback onDone);
  // The saved games of a provider account, whichever backend user is signed in.
  void WriteProviderSavedGame(const std::string& provider, const std::string& credential,
                              const std::string& name, const std::string& data, long long playedTimeMs,
                              BackendCallback onDone);
  void ReadProviderSavedGame(const std::string& provider, const std::string& credential,
                             const std::string& name, BackendCallback onDone);

  struct Impl;

 private:
  void Request(engine::Json request, bool authed, bool takesUser, BackendCallback onDone);

  BackendSettings settings_;
  std::optional<BackendUser> user_;
  long nextListenerId_ = 1;
  std::shared_ptr<Impl> impl_;
};

}  // namespace platform
