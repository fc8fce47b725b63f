// The duel settings document "crabGameSettings": read afresh at every call, nothing cached.
#pragma once

#include "core/develop_mode.h"
#include "core/settings_document.h"

namespace tg {

struct CrabGameSettings {
  bool off = true;               // read only by IsCrabGameAvailable
  bool duelModeEnabled = true;   // the duel button shows
  int duelTime = 45;             // seconds of a round
  int addLetterPrice = 15;       // coins for the extra letter
  int duelAddTime = 15;          // seconds the extra letter adds
  int interstitialStartDuelTimes = 3;
  bool checkInternet = true;     // the duel button checks the connection first
  // The try-a-duel window is offered only at levels above this one.
  int showTryDuelLevel = 10;
  TG_RECORD(off, duelModeEnabled, duelTime, addLetterPrice, duelAddTime, interstitialStartDuelTimes,
            checkInternet, showTryDuelLevel)
  TG_SETTINGS_JSON()

  bool IsCrabGameAvailable() const { return DevelopMode::IsDevelopMode() || !off; }
  bool IsDuelModeAvailable() const { return DevelopMode::IsDevelopMode() || duelModeEnabled; }

  static CrabGameSettings GetSettings() {
    return ReadSettingsDocument<CrabGameSettings>(SettName::crabGameSettings);
  }
};

}  // namespace tg
