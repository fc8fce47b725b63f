// The game service (Play Games) as the core's game rules reach it: its sign-in and its saved game, which
// holds the cloud save's text.
#pragma once

#include <functional>
#include <string>

namespace tg {

class IGameService {
 public:
  virtual ~IGameService() = default;
  virtual bool IsLogined() const = 0;
  virtual void SaveToCloud(const std::string& json) = 0;
  // afterLoad(text) on the main thread with what this load read (empty when the saved game is empty);
  // never called when the load cannot start or the saved game cannot be opened.
  virtual void LoadFromCloud(std::function<void(const std::string&)> afterLoad) = 0;
  // The player restored the last loaded save: its played time becomes this install's.
  virtual void TakeLoadedPlayedTime() = 0;
};

}  // namespace tg
