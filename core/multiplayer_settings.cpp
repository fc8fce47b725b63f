/*
 * Decides whether the backend and real duels may be used, from the settings document, the sign-in
 * and two developer switches in PlayerPrefs. A switch that is on answers before anything else is
 * checked. Switches are read on every query, so a change counts at the next one.
 */
#include "core/multiplayer_settings.h"

#include <optional>

#include "core/firebase_controller.h"
#include "core/my_debug.h"
#include "engine/core/context_slot.h"
#include "engine/core/engine.h"
#include "engine/prefs/player_prefs.h"

namespace tg {

const MultiplayerSettings& MultiplayerSettings::GetSettings() {
  // The empty optional means not read yet; the document is read once per engine context.
  auto& kept = engine::PerContext<std::optional<MultiplayerSettings>>();
  if (!kept) kept = ReadSettingsDocument<MultiplayerSettings>(SettName::multiplayerSettings);
  return *kept;
}

bool MultiplayerSettings::IsBackendActive() const {
  if (IsTurnedDevBackend()) return true;
  if (!backendActive) MyDebug::Log("Функции бэкенда отключены в настройках.", MyDebug::LogType::multiplayer);
  if (!FirebaseController::isAvailable()) MyDebug::Log("Firebase недоступен", MyDebug::LogType::multiplayer);
  return backendActive;
}

bool MultiplayerSettings::IsRealDuelActive() const {
  if (IsTurnedDevRealDuel()) return true;
  // Tests the backendActive field itself, so the developer backend switch alone does not enable
  // real duels.
  if (FirebaseController::HasSignedInUser()) return realDuelActive && backendActive;
  MyDebug::Log("Real duel is inactive: firebase user is null", MyDebug::LogType::multiplayer);
  return false;
}

bool MultiplayerSettings::IsTurnedDevBackend() {
  return engine::PlayerPrefs::GetInt("DevTurnBackend", 0) == 1;
}
bool MultiplayerSettings::IsTurnedDevRealDuel() {
  return engine::PlayerPrefs::GetInt("DevTurnRealDuel", 0) == 1;
}
void MultiplayerSettings::TurnDevBackend(bool on) {
  engine::PlayerPrefs::SetInt("DevTurnBackend", on ? 1 : 0);
}
void MultiplayerSettings::TurnDevRealDuel(bool on) {
  engine::PlayerPrefs::SetInt("DevTurnRealDuel", on ? 1 : 0);
}

}  // namespace tg
