/*
 * Free functions over the state of the current engine context. Some read or write its
 * ApplicationState, while the data folder, the headless flag and the quit request come from the
 * Engine itself. Setters here only store the value.
 */
#include "engine/core/application.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

ApplicationState::ApplicationState(Engine& engine) : version(TG_VERSION) { (void)engine; }

namespace Application {
// Looked up on every call, so a change of the current engine takes effect at once.
static ApplicationState& S() { return Engine::Current().Service<ApplicationState>(); }
std::string version() { return S().version; }
std::string identifier() { return S().identifier; }
std::string persistentDataPath() { return Engine::Current().dataDir(); }
std::string systemLanguage() { return S().systemLanguage; }
void SetSystemLanguage(std::string language) { S().systemLanguage = std::move(language); }
int targetFrameRate() { return S().targetFrameRate; }
void SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
bool neverSleep() { return S().neverSleep; }
void SetNeverSleep(bool value) { S().neverSleep = value; }
bool isHeadless() { return Engine::Current().config().headless; }
bool isPaused() { return S().paused; }
bool isFocused() { return S().focused; }
void Quit() { Engine::Current().RequestQuit(); }
bool isQuitting() { return Engine::Current().quitRequested(); }
void OpenURL(const std::string& url) {
  // Without a handler the address is only logged and nothing opens, as in a run without the
  // desktop backend.
  if (S().openUrl) {
    S().openUrl(url);
  } else {
    Log::Info("OpenURL: " + url);
  }
}
Event<bool>& onPause() { return S().onPause; }
Event<bool>& onFocus() { return S().onFocus; }
Event<>& onQuit() { return S().onQuit; }
}  // namespace Application

}  // namespace engine
