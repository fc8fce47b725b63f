// Multiplayer switches. The document is read once per run.
#pragma once

#include "core/settings_document.h"

namespace tg {

struct MultiplayerSettings {
  bool backendActive = false;
  bool realDuelActive = false;
  int timeForWaitingDuel = 7;
  TG_RECORD(backendActive, realDuelActive, timeForWaitingDuel)
  TG_SETTINGS_JSON()

  // The first call reads the document; later calls return that result for the rest of the run.
  static const MultiplayerSettings& GetSettings();

  bool IsBackendActive() const;
  bool IsRealDuelActive() const;

  // Developer switches "DevTurnBackend" and "DevTurnRealDuel" (preference integers, 1 = on).
  static bool IsTurnedDevBackend();
  static bool IsTurnedDevRealDuel();
  static void TurnDevBackend(bool on);
  static void TurnDevRealDuel(bool on);
};

}  // namespace tg
