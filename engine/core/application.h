// The running application: identity, folders, frame pacing and the pause, focus and quit events.
#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"

namespace engine {

class Engine;

struct ApplicationState {
  explicit ApplicationState(Engine& engine);
  std::string version;
  std::string identifier = "com.tideglass.game";
  std::string systemLanguage = "en";  // the device language, as the platform reports it
  int targetFrameRate = 60;
  bool neverSleep = false;
  bool paused = false;
  bool focused = true;
  bool quitDispatched = false;
  Event<bool> onPause;
  Event<bool> onFocus;
  Event<> onQuit;
  std::function<void(const std::string&)> openUrl;  // set by the desktop backend
};

namespace Application {
std::string version();
std::string identifier();
// The writable folder of this installation (preferences, logs, saved files).
std::string persistentDataPath();
std::string systemLanguage();
void SetSystemLanguage(std::string language);
int targetFrameRate();
void SetTargetFrameRate(int fps);
bool neverSleep();
void SetNeverSleep(bool value);
bool isHeadless();
bool isPaused();
bool isFocused();
// The quit callbacks run at the end of the current frame; the main loop stops after it.
void Quit();
bool isQuitting();
void OpenURL(const std::string& url);
Event<bool>& onPause();
Event<bool>& onFocus();
Event<>& onQuit();
}  // namespace Application

}  // namespace engine
