// The desktop's Play Games services: a device-wide game identity taken from the backend's identity
// stand-in, kept across runs in <data folder>/playgames_session.json (readable by this user only, the
// password never kept), and the saved games of that identity, which the backend stores per provider
// account. Every answer arrives on the main thread, each request within the SDK's deadline.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace platform {

class BackendSdk;

// A saved-game call's outcome, by Play Games' status names ("Success", "AuthenticationError",
// "TimeoutError", "InternalError").
struct SavedGameAnswer {
  std::string status;
  std::string data;
  long long playedTimeMs = 0;
  bool ok() const { return status == "Success"; }
};

class PlayGames {
 public:
  static constexpr const char* kProvider = "playgames";

  explicit PlayGames(engine::Engine& engine);
  static PlayGames& Current();
  // Another session file (tests); empty: nothing kept across runs.
  void UseSessionFile(std::string file);

  // Signed in on this device: a session is kept.
  bool IsAuthenticated() const { return !session_.empty(); }
  const std::string& userName() const { return displayName_; }
  // The kept session's sign-in, which needs no network: true when one is there.
  bool AuthenticateSilently();
  // What the sign-in interface does with an account and its password; onDone(status) on the main thread.
  void SignIn(const std::string& account, const std::string& password,
              std::function<void(const std::string& status)> onDone);
  void SignOut();
  // A fresh credential of the signed-in identity for the backend sign-in; empty with a failure.
  void RequestServerAuthCode(
      std::function<void(const std::string& credential, const std::string& status)> onDone);

  void CommitSavedGame(const std::string& name, const std::string& data, long long playedTimeMs,
                       std::function<void(const SavedGameAnswer&)> onDone);
  void ReadSavedGame(const std::string& name, std::function<void(const SavedGameAnswer&)> onDone);

 private:
  BackendSdk& Sdk() const;
  void Keep();

  engine::Engine& engine_;
  std::string sessionFile_;
  std::string account_, displayName_, session_;
};

}  // namespace platform
