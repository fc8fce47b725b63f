// Play Games on this device: its sign-in (silent at start-up, else its sign-in interface), the backend
// sign-in or link with its credential, and the saved game that holds the cloud save.
//
// The saved game is only written once this run has read it (a successful read, empty or not) or the
// restore has been offered on this install before, so that a new install never replaces another
// device's save before its player was offered that save. Each save carries the played time of this
// install; the saved game keeps the longer one.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace tg {

class GooglePlayGamesController final : public engine::Component {
 public:
  static constexpr const char* kSaveName = "k7p_save_data";
  // Whole seconds played on this install: the played time of its saves.
  static constexpr const char* kPlayedTimeKey = "CloudPlayedSeconds";

  // The text of the last successful read of this run (never what a save handed over).
  std::string loadedData;
  // True while a save or a load is open.
  bool isLoadingCloudDataProcess = false;

  // The controller behind the sign-in's Play Games facade; none before the sign-in exists.
  static GooglePlayGamesController* Find();

  void Update() override;

  bool IsLogined() const;
  void Init();
  void GPGSActivate();
  void JustAuth();
  void ManuallyAuth();
  void AlterAuth();
  void Auth(std::function<void(bool)> onResult);
  void AuthAndLink(std::function<void(bool)> onResult);
  void AuthWithFirebase(std::function<void(bool)> onResult);
  // The Play Games session stays, as Play Games keeps it.
  void Logout() {}

  void SaveToCloud(const std::string& text);
  void LoadFromCloud(std::function<void(const std::string&)> afterLoad);
  // The restore took the last read save: its played time becomes this install's.
  void TakeLoadedPlayedTime();
  // The developers' look at the saved game: logs its name, size and played time.
  void ShowSelectUI();

  bool SavesHeld() const;
  long long PlayedTimeMs() const;

  // Keeps the played time in whole seconds; the rest stays to be counted.
  void StorePlayedTime(long long ms);

 private:
  // Signs in to Play Games: the kept session, else (when `interactive`) its sign-in interface.
  void Authenticate(bool interactive, std::function<void(bool ok, const std::string& status)> onResult);
  void CredentialStep(bool link, std::function<void(bool)> onResult);

  int openOperations_ = 0;
  bool loadCompleted_ = false;
  long long loadedPlayedTimeMs_ = 0;
  double unsavedPlayedSeconds_ = 0;
};

}  // namespace tg
