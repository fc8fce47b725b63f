/*
 * Runs one connectivity request on a temporary object. Create returns once the routine is started;
 * the routine's callback later passes on the result and destroys the object, so callers hold
 * nothing and clean up nothing.
 */
#include "core/check_internet.h"

#include "core/game_state_tools.h"
#include "core/service_settings.h"
#include "engine/scene/game_object.h"

namespace tg {

bool CheckInternet::lowStartupConnection = false;

void CheckInternet::Create(int timeOut, std::function<void(bool)> onResult) {
  auto* object = engine::GameObject::Create("CheckConnection");
  object->AddComponent<CheckInternet>()->CheckConnection(timeOut, std::move(onResult));
}

void CheckInternet::Awake() {
  // A scene change while the request is pending would otherwise destroy the object, and its
  // routine with it.
  engine::DontDestroyOnLoad(gameObject());
}

void CheckInternet::CheckConnection(int timeOut, std::function<void(bool)> onResult) {
  std::string url = ServiceSettings::GetSettings().checkInternetUrl;
  StartRoutine(GameStateTools::CheckInternetConnection(url, timeOut, [this, onResult](bool reachable) {
    // An empty callback is allowed; the object is destroyed either way.
    if (onResult) onResult(reachable);
    engine::Destroy(gameObject());
  }));
}

}  // namespace tg
