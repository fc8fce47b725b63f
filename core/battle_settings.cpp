#include "core/battle_settings.h"

#include <optional>

#include "core/game_manager.h"
#include "core/options.h"
#include "engine/core/context_slot.h"
#include "engine/format/format.h"

namespace tg {

BattleSettings& BattleSettings::GetSettings() {
  std::optional<BattleSettings>& slot = engine::PerContext<std::optional<BattleSettings>>();
  if (!slot) slot = ReadSettingsDocument<BattleSettings>(SettName::battleSettings);
  return *slot;
}

bool BattleSettings::DoesListenToLobby() const {
  if (off) {
    engine::Log::Info("battle is off by settings");
    return false;
  }
  if (!enableLobbyListener) {
    engine::Log::Info("enableLobbyListener is false");
    return false;
  }
  // The listener runs whatever the player's switch holds, so that its seen games stay current; the switch
  // keeps the notices back (LobbyListener).
  engine::Log::Info(engine::Format("LISTEN_TO_LOBBY:{0}", PlayerListensToLobby()));
  return true;
}

bool BattleSettings::PlayerListensToLobby() {
  GameManager* hub = GameManager::Find();
  IOptions* options = hub ? hub->Options() : nullptr;
  return options ? options->GetValue<bool>(OptionName::ListenToLobby) : true;
}

}  // namespace tg
