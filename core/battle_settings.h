// The battle mode's settings document "battleSettings". One object serves the whole run: the first read
// overlays the remote document and keeps it, so the backend connection can switch the mode to rounds
// against the computer on that same object when its service check fails.
#pragma once

#include <string>

#include "core/settings_document.h"

namespace tg {

struct BattleSettings {
  bool off = false;
  int battleBet = 5;
  int roundTimeInSec = 60;
  int waitingTime = 5;
  float stopNewWordTime = 0.5f;
  bool enableLobbyListener = true;
  int timeToShowLobbyNotificationInSec = 5;
  bool onlyCrabBattle = false;
  TG_RECORD(off, battleBet, roundTimeInSec, waitingTime, stopNewWordTime, enableLobbyListener,
            timeToShowLobbyNotificationInSec, onlyCrabBattle)
  TG_SETTINGS_JSON()

  // The run's object, built on the first call.
  static BattleSettings& GetSettings();
  // Whether the lobby listener may run; logs why not.
  bool DoesListenToLobby() const;
  // The player's switch "ListenToLobby" (the hub's options; on without them): whether a waiting rival is
  // announced.
  static bool PlayerListensToLobby();
};

}  // namespace tg
